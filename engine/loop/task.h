#pragma once

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "engine/loop/continuation.h"
#include "engine/loop/coroutine.h"

namespace engine {

template <class T = void>
class Task;

namespace detail {

class TaskTie;

// What every task's coroutine frame keeps besides its value: the failure, the coroutine waiting
// for it, the tie to its owner, and the two owners of the frame (the Task object and the running
// coroutine).
class TaskCore {
 public:
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<Promise> self) noexcept {
      const auto waiter = self.promise().Complete();
      if (self.promise().Release()) self.destroy();
      return waiter;
    }
    void await_resume() const noexcept {}
  };

  TaskCore() noexcept;  // takes the tie a TaskScope::Start left pending on this thread, if any
  TaskCore(const TaskCore&) = delete;
  TaskCore& operator=(const TaskCore&) = delete;

  coro::suspend_never initial_suspend() const noexcept { return {}; }  // tasks start eagerly
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() noexcept { failure = std::current_exception(); }

  bool IsDone() const noexcept { return state.load(std::memory_order_acquire) == kDone; }
  // Destroyed before it finished (its owner or what it waited in went away): it never will.
  bool IsAbandoned() const noexcept { return state.load(std::memory_order_acquire) == kAbandoned; }
  const std::shared_ptr<TaskTie>& Tie() const noexcept { return tie; }

  // Records `awaiting` to resume when the task finishes; false if it already has, or never will
  // (go on at once). Throws std::logic_error if another coroutine is already waiting.
  bool SetWaiter(Continuation awaiting);
  // Marks the task done; returns the waiting coroutine, or a no-op one.
  coro::coroutine_handle<> Complete() noexcept;
  // Instead of resuming the suspended `self`: it never finishes, its coroutine's share of the
  // frame is dropped, and the coroutine waiting for it is abandoned too.
  void Abandon(coro::coroutine_handle<> self) noexcept;
  // Drops one owner; true when it was the last, and the frame must be destroyed now. A failure
  // nobody observed and not yet reported is logged here.
  bool Release() noexcept;
  // Rethrows the failure, if any, which then counts as observed; std::logic_error when the task
  // was abandoned.
  void RethrowIfFailed();
  // The failure when it is unobserved and not yet reported, which it then counts as; else null.
  std::exception_ptr TakeUnreported() noexcept;

 private:
  // kSetting: an awaiter is writing `waiter`; whoever ends the task meanwhile leaves it alone.
  enum : int { kRunning, kSetting, kWaiting, kDone, kAbandoned };

  std::exception_ptr failure;
  std::atomic<bool> observed{false};
  std::atomic<bool> reported{false};
  bool listed = false;  // among the failures to report; set before the coroutine lets go
  // The coroutine to resume when finished: written while `state` is kSetting, taken by whoever
  // moves `state` on from kWaiting.
  Continuation waiter;
  std::atomic<int> state{kRunning};
  std::atomic<int> owners{2};
  std::shared_ptr<TaskTie> tie;
};

// Where a task's value lives: T, or nothing for void.
template <class T>
class TaskResult : public TaskCore {
 public:
  void return_value(T result) { value.emplace(std::move(result)); }
  T& Value() {
    RethrowIfFailed();
    return *value;
  }

 private:
  std::optional<T> value;
};

template <>
class TaskResult<void> : public TaskCore {
 public:
  void return_void() const noexcept {}
  void Value() { RethrowIfFailed(); }
};

template <class T>
class TaskPromise : public TaskResult<T> {
 public:
  Task<T> get_return_object() noexcept {
    return Task<T>(coro::coroutine_handle<TaskPromise>::from_promise(*this));
  }
};

}  // namespace detail

// The result of the game's asynchronous methods. Calling one runs it at once until its first
// suspension; `co_await task` in another Task gives its value or rethrows its failure. The Task may
// be dropped while the coroutine runs on ("fire and forget"): the frame lives until both are done.
// A task whose owner goes (TaskScope), or whose queue or timer goes before resuming it, is
// destroyed and never resumed; awaiting it then throws std::logic_error.
// A failure nobody observes (by co_await or Result()) is logged once: at the end of the frame
// after the one it happened in, or earlier when the last owner lets go of the task.
template <class T>
class Task {
 public:
  using promise_type = detail::TaskPromise<T>;

  Task() = default;  // no coroutine: never done
  Task(Task&& other) noexcept : handle(std::exchange(other.handle, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      handle = std::exchange(other.handle, {});
    }
    return *this;
  }
  ~Task() { Reset(); }

  // Whether the coroutine has finished, with a value or a failure. Thread-safe.
  bool IsDone() const noexcept { return handle && handle.promise().IsDone(); }
  // Whether it was destroyed before finishing (its owner or what it waited in went away).
  bool IsAbandoned() const noexcept { return handle && handle.promise().IsAbandoned(); }
  // Whether TaskScope::Start tied it to `tie`.
  bool IsTiedTo(const std::shared_ptr<detail::TaskTie>& tie) const noexcept {
    return handle && handle.promise().Tie() == tie;
  }
  // The value (a reference into the task), or rethrows the failure; std::logic_error if not done
  // (or abandoned).
  std::add_lvalue_reference_t<T> Result() {
    if (!IsDone()) throw std::logic_error("Task::Result read before the task finished");
    return handle.promise().Value();
  }

  // Awaiting a named task gives a reference to its value; awaiting a temporary moves it out.
  auto operator co_await() & noexcept { return Awaiter<Take::Reference>{handle}; }
  auto operator co_await() && noexcept { return Awaiter<Take::Move>{handle}; }
  // Awaits the end of the task, leaving its value or failure in it.
  auto Finished() noexcept { return Awaiter<Take::Nothing>{handle}; }

 private:
  friend promise_type;
  using Handle = coro::coroutine_handle<promise_type>;
  enum class Take { Reference, Move, Nothing };

  template <Take take>
  struct Awaiter {
    Handle handle;

    bool await_ready() const noexcept { return handle.promise().IsDone() || handle.promise().IsAbandoned(); }
    template <class Promise>
    bool await_suspend(coro::coroutine_handle<Promise> awaiting) {
      return handle.promise().SetWaiter(Continuation::Of(awaiting));
    }
    decltype(auto) await_resume() {
      if constexpr (take == Take::Nothing) {
        if (handle.promise().IsAbandoned()) handle.promise().RethrowIfFailed();
        return;
      } else if constexpr (take == Take::Move && !std::is_void_v<T>) {
        return T(std::move(handle.promise().Value()));
      } else {
        return handle.promise().Value();
      }
    }
  };

  explicit Task(Handle handle) : handle(handle) {}
  void Reset() noexcept {
    if (handle && handle.promise().Release()) handle.destroy();
    handle = {};
  }

  Handle handle;
};

// Logs the task failures nobody has observed since the end of the previous frame, each once. The
// frame loop calls it at the end of every frame; thread-safe.
void ReportUnobservedTaskFailures();

}  // namespace engine
