/*
 * Moves a task from running to done or abandoned through one atomic state, which settles the race
 * between a coroutine that ends and another that begins to await it. A failure stays in the frame
 * and is also listed in a shared registry. A later report pass or the last owner's release takes
 * it off, logging it if it is still unobserved.
 */
#include "engine/loop/task.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/log/log.h"
#include "engine/loop/task_scope.h"

namespace engine {
namespace detail {
namespace {

// Failed tasks whose failure may still be observed, each with the report pass it failed in.
class FailedTasks {
 public:
  void Add(TaskCore* task) {
    std::lock_guard lock(mutex);
    failed.push_back({task, passes});
  }
  void Remove(TaskCore* task) noexcept {
    std::lock_guard lock(mutex);
    std::erase_if(failed, [task](const Entry& entry) { return entry.task == task; });
  }
  // The failures due: those that failed before the previous pass and are still unobserved.
  std::vector<std::exception_ptr> TakeDue() {
    std::vector<std::exception_ptr> due;
    std::lock_guard lock(mutex);
    const std::uint64_t pass = passes++;
    std::erase_if(failed, [&](const Entry& entry) {
      // A failure added while `passes` is 0 is kept by the first call (0 >= 0) and taken by the
      // second (0 < 1).
      if (entry.pass >= pass) return false;
      // The task still exists here, because Release needs this mutex to unlist it before its frame
      // is destroyed.
      if (auto failure = entry.task->TakeUnreported()) due.push_back(std::move(failure));
      return true;
    });
    return due;
  }

 private:
  struct Entry {
    TaskCore* task;
    std::uint64_t pass;
  };
  std::mutex mutex;
  std::vector<Entry> failed;
  std::uint64_t passes = 0;
};

FailedTasks& Failed() {
  static FailedTasks tasks;
  return tasks;
}

}  // namespace

TaskCore::TaskCore() noexcept : tie(std::exchange(PendingTie(), nullptr)) {}

bool TaskCore::SetWaiter(Continuation awaiting) {
  int expected = kRunning;
  // On failure `expected` receives the actual state, which separates a second awaiter from a task
  // that has already ended.
  if (!state.compare_exchange_strong(expected, kSetting, std::memory_order_acq_rel, std::memory_order_acquire)) {
    awaiting.Dismiss();
    if (expected == kSetting || expected == kWaiting)
      throw std::logic_error("a Task is awaited by one coroutine at a time");
    return false;  // finished or abandoned: the awaiter goes on at once
  }
  waiter = std::move(awaiting);
  expected = kSetting;
  if (state.compare_exchange_strong(expected, kWaiting, std::memory_order_acq_rel, std::memory_order_acquire))
    return true;
  std::exchange(waiter, {}).Dismiss();  // it finished meanwhile, leaving the waiter to us
  return false;
}

coro::coroutine_handle<> TaskCore::Complete() noexcept {
  if (failure) {
    listed = true;
    Failed().Add(this);
  }
  // If the old state was kSetting, the second exchange in SetWaiter fails and that awaiter
  // continues without suspending.
  if (state.exchange(kDone, std::memory_order_acq_rel) != kWaiting) return coro::noop_coroutine();
  return std::exchange(waiter, {}).Take();
}

void TaskCore::Abandon(coro::coroutine_handle<> self) noexcept {
  // Held in a local because destroying the frame below also destroys this object and its `waiter`.
  Continuation next;
  if (state.exchange(kAbandoned, std::memory_order_acq_rel) == kWaiting) next = std::exchange(waiter, {});
  if (Release()) self.destroy();
  next.Abandon();
}

bool TaskCore::Release() noexcept {
  if (owners.fetch_sub(1, std::memory_order_acq_rel) != 1) return false;
  if (listed) Failed().Remove(this);
  if (auto unreported = TakeUnreported()) Log::Exception(unreported);
  return true;
}

void TaskCore::RethrowIfFailed() {
  if (IsAbandoned()) throw std::logic_error("the awaited Task was abandoned: its owner or what it waited in is gone");
  if (!failure) return;
  observed.store(true, std::memory_order_release);
  std::rethrow_exception(failure);
}

std::exception_ptr TaskCore::TakeUnreported() noexcept {
  // The exchange on `reported` gives the failure to one caller, even if a report pass and a
  // release compete.
  if (!failure || observed.load(std::memory_order_acquire) || reported.exchange(true, std::memory_order_acq_rel))
    return nullptr;
  return failure;
}

}  // namespace detail

void ReportUnobservedTaskFailures() {
  for (const auto& failure : detail::Failed().TakeDue()) Log::Exception(failure);
}

}  // namespace engine
