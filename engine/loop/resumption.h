#pragma once

#include <atomic>
#include <memory>

#include "engine/loop/coroutine.h"

namespace engine::detail {

class TaskCore;
class TaskTie;

// One suspension of a coroutine, shared by the copies of its Continuation and listed with the
// owner's tie. Whoever claims it first decides: resume it, or drop (destroy) it. Unclaimed when
// the last copy goes, it is dropped.
class Resumption {
 public:
  Resumption(coro::coroutine_handle<> coroutine, TaskCore* task);
  Resumption(const Resumption&) = delete;
  Resumption& operator=(const Resumption&) = delete;
  ~Resumption();

  bool Claim() noexcept { return !claimed.exchange(true, std::memory_order_acq_rel); }
  bool OwnerAlive() const noexcept;
  // After Claim: destroys a Task's coroutine without resuming it; another kind is left alone.
  void Drop() noexcept;

  const coro::coroutine_handle<> coroutine;
  TaskCore* const task;  // nullptr when the coroutine is not a Task

 private:
  std::shared_ptr<TaskTie> tie;
  std::atomic<bool> claimed{false};
};

}  // namespace engine::detail
