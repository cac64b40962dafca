#pragma once

#include "core/async/awaiter.h"
#include "engine/loop/async_operation.h"

namespace core {

// Goes on once an engine operation (a scene load, say) is done, checked once a frame through the
// next-frame queue. No operation counts as done. Main thread only.
class AsyncOperationAwaiter final : public Awaiter {
 public:
  explicit AsyncOperationAwaiter(engine::AsyncOperationPtr asyncOp) : asyncOp(std::move(asyncOp)) {}

  bool IsCompleted() const override { return !asyncOp || asyncOp->isDone(); }
  void OnCompleted(std::function<void()> continuation) override;

 private:
  engine::AsyncOperationPtr asyncOp;
};

}  // namespace core
