#include "core/async/synchronization_context_awaiter.h"

#include <utility>

namespace core {

bool SynchronizationContextAwaiter::IsCompleted() const {
  return !context || context == engine::MainThreadQueue::Current();
}

void SynchronizationContextAwaiter::OnCompleted(std::function<void()> continuation) {
  // With no context there is nowhere to post to; the awaiter counts as complete, so go on here.
  if (!context) {
    continuation();
    return;
  }
  context->Post(std::move(continuation));
}

}  // namespace core
