#pragma once

#include <vector>

#include "engine/loop/clock.h"
#include "engine/loop/continuation.h"
#include "engine/loop/coroutine.h"
#include "engine/loop/main_thread_queue.h"
#include "engine/loop/task.h"
#include "engine/loop/thread_pool.h"

// Awaiters for Tasks: where and when the coroutine goes on. Each parks a Continuation where it
// waits, so a task whose queue, pool or timer goes away before resuming it is destroyed, never
// left suspended for good.
namespace engine {

// Goes on at the queue's next Drain, even when already on the queue's thread.
class ResumeOn {
 public:
  explicit ResumeOn(MainThreadQueue& queue) : queue(queue) {}
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  void await_suspend(coro::coroutine_handle<Promise> awaiting) const {
    queue.Post([continuation = Continuation::Of(awaiting)] { continuation(); });
  }
  void await_resume() const noexcept {}

 private:
  MainThreadQueue& queue;
};

// Goes on on one of the pool's workers; at once when already on one.
class ResumeOnPool {
 public:
  explicit ResumeOnPool(ThreadPool& pool) : pool(pool) {}
  bool await_ready() const { return pool.IsWorkerThread(); }
  template <class Promise>
  void await_suspend(coro::coroutine_handle<Promise> awaiting) const {
    pool.Submit([continuation = Continuation::Of(awaiting)] { continuation(); });
  }
  void await_resume() const noexcept {}

 private:
  ThreadPool& pool;
};

// Goes on once `seconds` of the clock's time have passed: at the next Drain of `context` after
// that, or on the thread firing the clock's timers when `context` is nullptr. <= 0: at once.
class Delay {
 public:
  Delay(Clock& clock, double seconds, MainThreadQueue* context)
      : clock(clock), seconds(seconds), context(context) {}
  bool await_ready() const noexcept { return seconds <= 0; }
  template <class Promise>
  void await_suspend(coro::coroutine_handle<Promise> awaiting) const {
    clock.Schedule(seconds, [continuation = Continuation::Of(awaiting), context = context] {
      if (context)
        context->Post([continuation] { continuation(); });
      else
        continuation();
    });
  }
  void await_resume() const noexcept {}

 private:
  Clock& clock;
  double seconds;
  MainThreadQueue* context;
};

// Finishes when every task has, going on where the last one finished. Rethrows the first failure
// in the vector's order; any other failure is logged as unobserved when the tasks are dropped.
inline Task<void> WhenAll(std::vector<Task<void>> tasks) {
  for (auto& task : tasks) co_await task.Finished();
  for (auto& task : tasks) task.Result();
}

}  // namespace engine
