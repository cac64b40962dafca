#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
namespace detail {

class Resumption;

// The owner's side of the tie between an owner and its tasks: whether the owner still exists,
// and where its tasks are parked, so that they can be destroyed when it goes. Thread-safe.
class TaskTie {
 public:
  bool Alive() const noexcept { return alive.load(std::memory_order_acquire); }
  void Park(Resumption* resumption);
  void Unpark(Resumption* resumption) noexcept;
  // The owner is gone: every parked task is destroyed now; one running elsewhere at this moment
  // is destroyed when it is next to be resumed.
  void End() noexcept;

 private:
  std::atomic<bool> alive{true};
  std::mutex mutex;
  std::vector<Resumption*> parked;
};

// The tie a Task made on this thread takes: that of a TaskScope::Start under way, or none.
std::shared_ptr<TaskTie>& PendingTie() noexcept;

}  // namespace detail

// Ties tasks to the object holding the scope, as routines are tied to their component: a task
// started through Start is destroyed, never resumed, when the scope goes. Hold the scope as the
// owner's last member, so it goes first; an async method may then use its owner freely after
// every co_await. Start and the destruction belong on the thread that resumes the tasks (the main
// thread); a task running on another thread as its owner goes is destroyed at its next resume.
class TaskScope {
 public:
  TaskScope() = default;
  TaskScope(const TaskScope&) = delete;
  TaskScope& operator=(const TaskScope&) = delete;
  ~TaskScope() {
    if (tie) tie->End();
  }

  // Calls `start`, which starts a Task (an async method) and returns it. Every task made while
  // `start` runs is tied to this scope: the one it starts, and those that one makes before its
  // first suspension. Tasks made later are not, unless they are started through a scope too.
  template <class F>
  std::invoke_result_t<F&&> Start(F&& start) {
    if (!tie) tie = std::make_shared<detail::TaskTie>();
    struct Pending {
      std::shared_ptr<detail::TaskTie> previous;
      explicit Pending(const std::shared_ptr<detail::TaskTie>& tie)
          : previous(std::exchange(detail::PendingTie(), tie)) {}
      ~Pending() { detail::PendingTie() = std::move(previous); }
    } pending(tie);
    return std::forward<F>(start)();
  }

 private:
  std::shared_ptr<detail::TaskTie> tie;
};

}  // namespace engine
