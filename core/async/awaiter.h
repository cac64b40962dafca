#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/loop/continuation.h"
#include "engine/loop/coroutine.h"

namespace core {

// Decides when and where an asynchronous method goes on after `co_await`. A continuation runs
// exactly once, on whatever thread the awaiter's rule sends it to.
class Awaiter {
 public:
  Awaiter() = default;
  Awaiter(const Awaiter&) = delete;
  Awaiter& operator=(const Awaiter&) = delete;
  virtual ~Awaiter() = default;

  // Whether the method may go on at once, without suspending.
  virtual bool IsCompleted() const = 0;
  // Registers the continuation of a method that suspended.
  virtual void OnCompleted(std::function<void()> continuation) = 0;
  // Awaiters carry no result.
  void GetResult() const {}
};

// What `co_await` takes in an engine::Task: `co_await AsyncTools::GetAwaiter(0.5f);`. Shared,
// because the main-thread, thread-pool and next-frame awaiters are one object each. Not for
// engine::Routine, whose waits are the engine's own instructions.
class Awaitable {
 public:
  explicit Awaitable(std::shared_ptr<Awaiter> awaiter) : awaiter(std::move(awaiter)) {}

  Awaiter* operator->() const { return awaiter.get(); }

  bool await_ready() const { return awaiter->IsCompleted(); }
  template <class Promise>
  void await_suspend(engine::coro::coroutine_handle<Promise> coroutine) const {
    // The continuation may run on another thread and finish the coroutine, this object with it,
    // before OnCompleted returns: keep the awaiter alive until then. Where it is parked owns the
    // task: dropped unrun, the task is destroyed rather than left suspended.
    const std::shared_ptr<Awaiter> keep = awaiter;
    keep->OnCompleted([continuation = engine::Continuation::Of(coroutine)] { continuation(); });
  }
  void await_resume() const { awaiter->GetResult(); }

 private:
  std::shared_ptr<Awaiter> awaiter;
};

}  // namespace core
