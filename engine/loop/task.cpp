#include "engine/loop/task.h"

#include "engine/log/log.h"

namespace engine::detail {

bool TaskCore::SetWaiter(std::coroutine_handle<> awaiting) {
  void* expected = nullptr;
  if (waiter.compare_exchange_strong(expected, awaiting.address(), std::memory_order_acq_rel,
                                     std::memory_order_acquire))
    return true;
  if (expected == DoneMark()) return false;
  throw std::logic_error("a Task is awaited by one coroutine at a time");
}

std::coroutine_handle<> TaskCore::Complete() noexcept {
  void* const awaiting = waiter.exchange(DoneMark(), std::memory_order_acq_rel);
  return awaiting ? std::coroutine_handle<>::from_address(awaiting) : std::noop_coroutine();
}

bool TaskCore::Release() noexcept {
  if (owners.fetch_sub(1, std::memory_order_acq_rel) != 1) return false;
  if (failure && !observed) Log::Exception(failure);
  return true;
}

void TaskCore::RethrowIfFailed() {
  if (!failure) return;
  observed = true;
  std::rethrow_exception(failure);
}

}  // namespace engine::detail
