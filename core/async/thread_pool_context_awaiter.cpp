/*
 * Compares thread ids through AsyncTools; before Initialize no thread counts as main, so nothing
 * suspends here.
 */
#include "core/async/thread_pool_context_awaiter.h"

#include <utility>

#include "core/async/async_tools.h"

namespace core {

bool ThreadPoolContextAwaiter::IsCompleted() const { return !AsyncTools::IsMainThread(); }

void ThreadPoolContextAwaiter::OnCompleted(std::function<void()> continuation) {
  pool.Submit(std::move(continuation));
}

}  // namespace core
