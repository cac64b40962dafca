/*
 * Passes the suspended method's continuation to NextFrameHelper's queue, whose Update later runs
 * it.
 */
#include "core/async/next_frame_awaiter.h"

#include <utility>

#include "core/async/next_frame_helper.h"

namespace core {

void NextFrameAwaiter::OnCompleted(std::function<void()> continuation) {
  NextFrameHelper::Enqueue(std::move(continuation));
}

}  // namespace core
