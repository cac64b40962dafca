#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/loop/continuation.h"
#include "engine/loop/coroutine.h"
#include "engine/loop/task.h"

namespace engine {

// The producer's side of a Task that something other than a coroutine finishes: a callback, a
// window's close button, a timer. GetTask() hands out tasks that finish, with a copy of the value or
// the failure, when the source is first set; later sets are refused. Copies share one result.
// When the last copy goes unset, the tasks still waiting are destroyed, never resumed, as a task
// whose queue goes is. Thread-safe: a waiting task goes on on the thread that sets the result.
template <class T>
class CompletionSource {
 public:
  CompletionSource() : control(std::make_shared<Control>()) {}

  // A task finishing with the result; at once when it is already set.
  engine::Task<T> GetTask() const { return Wait(control->state); }

  // True when this call set the result; false when it was already set.
  bool TrySetResult(T value) const {
    return control->state->Set([&](State& state) { state.value.emplace(std::move(value)); });
  }
  bool TrySetException(std::exception_ptr error) const {
    return control->state->Set([&](State& state) { state.error = std::move(error); });
  }
  bool IsSet() const {
    const std::lock_guard lock(control->state->mutex);
    return control->state->set;
  }

 private:
  struct State {
    std::mutex mutex;
    bool set = false;
    std::optional<T> value;
    std::exception_ptr error;
    std::vector<Continuation> waiters;

    template <class Fill>
    bool Set(Fill&& fill) {
      std::vector<Continuation> waiting;
      {
        const std::lock_guard lock(mutex);
        if (set) return false;
        fill(*this);
        set = true;
        waiting.swap(waiters);
      }
      for (const auto& waiter : waiting) waiter();
      return true;
    }
  };

  // Lives as long as the source's copies; the waiting tasks hold only the state.
  struct Control {
    std::shared_ptr<State> state = std::make_shared<State>();
    Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    ~Control() {
      std::vector<Continuation> abandoned;
      {
        const std::lock_guard lock(state->mutex);
        abandoned.swap(state->waiters);
      }
      // Dropped uncalled outside the lock: each destroys its task, which lets go of the state.
    }
  };

  struct Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const {
      const std::lock_guard lock(state->mutex);
      return state->set;
    }
    template <class Promise>
    bool await_suspend(coro::coroutine_handle<Promise> awaiting) const {
      const std::lock_guard lock(state->mutex);
      if (state->set) return false;
      state->waiters.push_back(Continuation::Of(awaiting));
      return true;
    }
    T await_resume() const {
      const std::lock_guard lock(state->mutex);
      if (state->error) std::rethrow_exception(state->error);
      return *state->value;
    }
  };

  // A named awaiter and value: GCC 12 destroys the temporary awaiter of `co_return co_await
  // Awaiter{...}` before it has read the result from it.
  static engine::Task<T> Wait(std::shared_ptr<State> state) {
    const Awaiter awaiter{std::move(state)};
    T value = co_await awaiter;
    co_return value;
  }

  std::shared_ptr<Control> control;
};

}  // namespace engine
