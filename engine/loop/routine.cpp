/*
 * Links nested routines through their promises: awaiting one passes the scheduler entry down and
 * records the parent, and finishing transfers control back up. Suspend hands each wait to that
 * entry's scheduler.
 */
#include "engine/loop/routine.h"

#include "engine/log/log.h"
#include "engine/loop/routine_scheduler.h"

namespace engine {

coro::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  auto& promise = finished.promise();
  // A failed nested routine ends the whole routine: its parent is not resumed.
  if (promise.parent && !promise.state->failed) return promise.parent;
  // Control returns to RoutineScheduler::Resume, which sees the root done or the failed flag and
  // finishes the entry.
  return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  Log::Exception(std::current_exception());
  state->failed = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle) handle.destroy();
    handle = std::exchange(other.handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle) handle.destroy();
}

coro::coroutine_handle<> Routine::await_suspend(Handle awaiting) {
  auto& promise = handle.promise();
  promise.state = awaiting.promise().state;
  promise.parent = awaiting;
  return handle;
}

namespace detail {

void Suspend(Routine::Handle routine, RoutineWait::Kind kind, double seconds,
             std::function<bool()> condition, AsyncOperationPtr operation) {
  RoutineWait wait;
  wait.kind = kind;
  // Still a duration here; Issue adds the current time for timed kinds, so 2 seconds issued at 10
  // becomes 12.
  wait.deadline = seconds;
  wait.condition = std::move(condition);
  wait.operation = std::move(operation);
  auto& state = *routine.promise().state;
  state.scheduler->Issue(state, routine, std::move(wait));
}

}  // namespace detail
}  // namespace engine
