#include "core/async/async_operation_awaiter.h"

#include <utility>

#include "core/async/next_frame_helper.h"

namespace core {
namespace {

// Each check runs in a later frame than the one that queued it, so the operation is polled once
// a frame until it is done.
void CheckNextFrame(engine::AsyncOperationPtr asyncOp, std::function<void()> continuation) {
  NextFrameHelper::Enqueue([asyncOp = std::move(asyncOp), continuation = std::move(continuation)]() mutable {
    if (!asyncOp || asyncOp->isDone())
      continuation();
    else
      CheckNextFrame(std::move(asyncOp), std::move(continuation));
  });
}

}  // namespace

void AsyncOperationAwaiter::OnCompleted(std::function<void()> continuation) {
  CheckNextFrame(asyncOp, std::move(continuation));
}

}  // namespace core
