/*
 * Keeps the parked resumptions and the alive flag of one owner consistent under a mutex. Park and
 * Unpark maintain the list while tasks wait; End clears the flag, claims what is still parked and
 * then abandons the claimed tasks.
 */
#include "engine/loop/task_scope.h"

#include <algorithm>

#include "engine/loop/coroutine.h"
#include "engine/loop/resumption.h"
#include "engine/loop/task.h"

namespace engine::detail {

std::shared_ptr<TaskTie>& PendingTie() noexcept {
  thread_local std::shared_ptr<TaskTie> pending;
  return pending;
}

void TaskTie::Park(Resumption* resumption) {
  std::lock_guard lock(mutex);
  parked.push_back(resumption);
}

void TaskTie::Unpark(Resumption* resumption) noexcept {
  std::lock_guard lock(mutex);
  if (const auto found = std::find(parked.begin(), parked.end(), resumption); found != parked.end())
    parked.erase(found);
}

void TaskTie::End() noexcept {
  // Copies of both handles, so the abandoning loop needs neither the list nor the Resumption
  // objects once the lock is released.
  struct Claimed {
    coro::coroutine_handle<> coroutine;
    TaskCore* task;
  };
  std::vector<Claimed> claimed;
  {
    std::lock_guard lock(mutex);
    alive.store(false, std::memory_order_release);
    for (Resumption* resumption : parked)
      if (resumption->Claim()) claimed.push_back({resumption->coroutine, resumption->task});
  }
  // Outside the lock: destroying the frames lets go of other continuations, which unpark.
  for (const auto& task : claimed)
    if (task.task) task.task->Abandon(task.coroutine);
}

}  // namespace engine::detail
