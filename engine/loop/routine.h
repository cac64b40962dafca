#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/loop/async_operation.h"
#include "engine/loop/coroutine.h"

namespace engine {

struct RoutineState;
class Routine;

namespace detail {
struct WaitAwaiter;
}

// A per-frame routine: a coroutine that awaits wait instructions (below) and is resumed by the
// frame loop when the instruction is satisfied. It does nothing until started on a scheduler
// (normally through Component::StartCoroutine, which makes the component its owner). Awaiting
// another Routine inside a routine runs it to its end as part of the same routine.
// A routine may await only the wait instructions below and another Routine; anything else (a
// Task, a queue or pool awaiter) does not compile, because the scheduler alone resumes routines.
class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    coro::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;  // the scheduler entry this coroutine runs under
    coro::coroutine_handle<> parent;  // the routine awaiting this one, if nested

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception();

    // The only things a routine can await; any other awaitable finds no overload.
    detail::WaitAwaiter&& await_transform(detail::WaitAwaiter&& wait) const noexcept;
    Routine&& await_transform(Routine&& nested) const noexcept { return std::move(nested); }
  };

  Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Nested routine: starts it at once; the awaiting routine goes on when it ends. One already
  // handed to a scheduler (empty) has nothing left to run here.
  bool await_ready() const noexcept { return !handle; }
  coro::coroutine_handle<> await_suspend(Handle awaiting);
  void await_resume() const noexcept {}

  Handle Release() { return std::exchange(handle, {}); }  // the scheduler takes ownership

 private:
  explicit Routine(Handle handle) : handle(handle) {}
  Handle handle;
};

// What a suspended routine waits for. Every wait but the physics-step one ends on a later frame
// than the one it was issued in, so a routine never resumes twice in one frame.
struct RoutineWait {
  enum class Kind { None, NextFrame, GameSeconds, RealSeconds, PhysicsStep, Until, Operation };
  Kind kind = Kind::None;
  int issuedFrame = 0;
  double deadline = 0;              // game or clock seconds, for the two timed kinds
  std::int64_t issuedStep = 0;      // physics steps completed when issued
  std::function<bool()> condition;  // Until: resume once it returns true
  AsyncOperationPtr operation;      // Operation: resume once it is done (absent: at once)
};

namespace detail {
// Records `wait` on the routine's entry; the scheduler fills in the issue frame, step and deadline.
void Suspend(Routine::Handle routine, RoutineWait::Kind kind, double seconds = 0,
             std::function<bool()> condition = {}, AsyncOperationPtr operation = {});

struct WaitAwaiter {
  RoutineWait::Kind kind;
  double seconds = 0;
  std::function<bool()> condition;
  AsyncOperationPtr operation;

  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle routine) {
    Suspend(routine, kind, seconds, std::move(condition), std::move(operation));
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter&& Routine::promise_type::await_transform(detail::WaitAwaiter&& wait) const noexcept {
  return std::move(wait);
}

// Whether `co_await` of a T compiles inside a Routine.
template <class T>
concept RoutineAwaitable = requires(Routine::promise_type& promise, T&& awaitable) {
  promise.await_transform(std::forward<T>(awaitable));
};

// co_await NextFrame(): resume in the next frame's routine pass.
inline detail::WaitAwaiter NextFrame() { return {RoutineWait::Kind::NextFrame, 0, {}, {}}; }
// co_await WaitForSeconds(s): resume once s seconds of game time (time scale applied) have passed.
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
  return {RoutineWait::Kind::GameSeconds, seconds, {}, {}};
}
// co_await WaitForSecondsRealtime(s): resume once s seconds have passed on the clock, whatever the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
  return {RoutineWait::Kind::RealSeconds, seconds, {}, {}};
}
// co_await WaitForPhysicsStep(): resume right after the next physics step.
inline detail::WaitAwaiter WaitForPhysicsStep() { return {RoutineWait::Kind::PhysicsStep, 0, {}, {}}; }
// co_await WaitUntil(f): from the next frame on, resume in the first frame where f() is true.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> condition) {
  return {RoutineWait::Kind::Until, 0, std::move(condition), {}};
}
// co_await WaitFor(op): resume in the first frame (after this one) where the operation is done.
inline detail::WaitAwaiter WaitFor(AsyncOperationPtr operation) {
  return {RoutineWait::Kind::Operation, 0, {}, std::move(operation)};
}

}  // namespace engine
