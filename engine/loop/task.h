#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace engine {

template <class T = void>
class Task;

namespace detail {

// What every task's coroutine frame keeps besides its value: the failure, the coroutine waiting
// for it, and the two owners of the frame (the Task object and the running coroutine).
class TaskCore {
 public:
  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> self) noexcept {
      const auto waiter = self.promise().Complete();
      if (self.promise().Release()) self.destroy();
      return waiter;
    }
    void await_resume() const noexcept {}
  };

  std::suspend_never initial_suspend() const noexcept { return {}; }  // tasks start eagerly
  FinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() noexcept { failure = std::current_exception(); }

  bool IsDone() const noexcept { return waiter.load(std::memory_order_acquire) == DoneMark(); }
  // Records `awaiting` to resume when the task finishes; false if it already has (go on at once).
  // Throws std::logic_error if another coroutine is already waiting.
  bool SetWaiter(std::coroutine_handle<> awaiting);
  // Marks the task done; returns the waiting coroutine, or a no-op one.
  std::coroutine_handle<> Complete() noexcept;
  // Drops one owner; true when it was the last, and the frame must be destroyed now. A failure
  // nobody observed is logged here, so exactly once.
  bool Release() noexcept;
  // Rethrows the failure, if any, which then counts as observed.
  void RethrowIfFailed();

 private:
  // The "done" value of `waiter`: this object's own address is never a coroutine's.
  void* DoneMark() const noexcept { return const_cast<TaskCore*>(this); }

  std::exception_ptr failure;
  bool observed = false;
  // nullptr while running with nobody waiting, then the waiter's address, or DoneMark(). Both the
  // finishing coroutine and the awaiting one swap it, so exactly one of them resumes the waiter.
  std::atomic<void*> waiter{nullptr};
  std::atomic<int> owners{2};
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
    return Task<T>(std::coroutine_handle<TaskPromise>::from_promise(*this));
  }
};

}  // namespace detail

// The result of the game's asynchronous methods. Calling one runs it at once until its first
// suspension; `co_await task` in another Task gives its value or rethrows its failure. The Task may
// be dropped while the coroutine runs on ("fire and forget"): the frame lives until both are done.
// A failure nobody observed (by co_await or Result()) is logged once when the last owner lets go.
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
  // The value (a reference into the task), or rethrows the failure; std::logic_error if not done.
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
  using Handle = std::coroutine_handle<promise_type>;
  enum class Take { Reference, Move, Nothing };

  template <Take take>
  struct Awaiter {
    Handle handle;

    bool await_ready() const noexcept { return handle.promise().IsDone(); }
    bool await_suspend(std::coroutine_handle<> awaiting) { return handle.promise().SetWaiter(awaiting); }
    decltype(auto) await_resume() {
      if constexpr (take == Take::Nothing) {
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

}  // namespace engine
