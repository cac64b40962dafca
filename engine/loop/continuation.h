#pragma once

#include <memory>
#include <type_traits>

#include "engine/loop/coroutine.h"

namespace engine {
namespace detail {
class Resumption;
class TaskCore;
}  // namespace detail

// What a queue, a timer or a finishing task holds to resume a suspended Task later. Calling it
// resumes the task, once, however many copies there are. A task whose owner has gone (TaskScope)
// is destroyed instead of resumed, and one whose every copy goes uncalled (the queue or timer it
// sat in is gone) is destroyed too: a task that can no longer finish never leaks its frame and
// never resumes into freed memory. A coroutine that is not a Task is only ever resumed.
class Continuation {
 public:
  Continuation() = default;

  template <class Promise>
  static Continuation Of(coro::coroutine_handle<Promise> coroutine) {
    if constexpr (std::is_base_of_v<detail::TaskCore, Promise>)
      return Continuation(coroutine, &coroutine.promise());
    else
      return Continuation(coroutine, nullptr);
  }

  // Resumes the coroutine unless another copy already did or it was abandoned.
  void operator()() const { Take().resume(); }
  // Claims the coroutine: the handle to resume now, or a no-op one (claimed before, or its owner
  // has gone and it has just been destroyed).
  coro::coroutine_handle<> Take() const noexcept;
  // Claims the coroutine and destroys it without resuming it.
  void Abandon() noexcept;
  // Claims the coroutine and lets it go without resuming it: its awaiter goes on by itself.
  void Dismiss() noexcept;

  explicit operator bool() const noexcept { return resumption != nullptr; }

 private:
  Continuation(coro::coroutine_handle<> coroutine, detail::TaskCore* task);

  std::shared_ptr<detail::Resumption> resumption;
};

}  // namespace engine
