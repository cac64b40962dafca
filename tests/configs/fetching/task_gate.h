#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/loop/coroutine.h"
#include "engine/loop/task.h"

namespace configs::testing {

// A task the test ends by hand, from its own thread or another: a service's fetch, or a delay.
// Whoever calls Finish runs what waits for the task. A gate still open at its end finishes then,
// so no coroutine is left suspended.
class TaskGate {
 public:
  TaskGate() : state(std::make_shared<State>()) {}
  ~TaskGate() { Finish(); }
  TaskGate(const TaskGate&) = delete;
  TaskGate& operator=(const TaskGate&) = delete;

  // The task; one per gate.
  engine::Task<void> Task() { return AwaitGate(state); }
  // Ends the task, failed with `failure` when given; only the first call counts.
  void Finish(std::exception_ptr failure = nullptr) {
    engine::coro::coroutine_handle<> waiting;
    {
      std::lock_guard lock(state->mutex);
      if (state->finished) return;
      state->finished = true;
      state->failure = std::move(failure);
      waiting = std::exchange(state->waiter, {});
    }
    if (waiting) waiting.resume();
  }

 private:
  struct State {
    std::mutex mutex;
    bool finished = false;
    std::exception_ptr failure;
    engine::coro::coroutine_handle<> waiter;
  };

  struct Opened {
    State& state;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(engine::coro::coroutine_handle<> awaiting) {
      std::lock_guard lock(state.mutex);
      if (state.finished) return false;
      state.waiter = awaiting;
      return true;
    }
    void await_resume() const noexcept {}
  };

  static engine::Task<void> AwaitGate(std::shared_ptr<State> state) {
    co_await Opened{*state};
    if (state->failure) std::rethrow_exception(state->failure);
  }

  std::shared_ptr<State> state;
};

// Set once from any thread, waited for with a bound.
class Signal {
 public:
  void Set() {
    {
      std::lock_guard lock(mutex);
      set = true;
    }
    changed.notify_all();
  }
  bool WaitFor(std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, bound, [this] { return set; });
  }

 private:
  std::mutex mutex;
  std::condition_variable changed;
  bool set = false;
};

// Sets `done` when `task` has finished, on the thread it finished on.
inline engine::Task<void> SetWhenFinished(engine::Task<void> task, std::shared_ptr<Signal> done) {
  co_await task.Finished();
  done->Set();
}

}  // namespace configs::testing
