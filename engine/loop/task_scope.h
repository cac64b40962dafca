#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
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

// The tie the next Task made on this thread takes: that of a TaskScope::Start under way, or none.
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

  // Starts an async method tied to this scope: `Start(&Rider::LockFor, this, 0.5f)`, or a
  // callable that makes that one task, `Start([this] { return LockFor(0.5f); })`. The first task
  // made during the call is the one tied, so arguments that are tasks themselves belong outside
  // it (std::logic_error when the task returned is not the tied one). Tasks the tied task makes
  // later are not tied, unless they are started through a scope too.
  template <class F, class... Args>
  std::invoke_result_t<F&&, Args&&...> Start(F&& start, Args&&... args) {
    if (!tie) tie = std::make_shared<detail::TaskTie>();
    struct Pending {
      std::shared_ptr<detail::TaskTie> previous;
      explicit Pending(const std::shared_ptr<detail::TaskTie>& tie)
          : previous(std::exchange(detail::PendingTie(), tie)) {}
      ~Pending() { detail::PendingTie() = std::move(previous); }
    };
    auto task = [&] {
      Pending pending(tie);
      return std::invoke(std::forward<F>(start), std::forward<Args>(args)...);
    }();
    if (!task.IsTiedTo(tie)) throw std::logic_error("TaskScope::Start: the task returned is not the first one made");
    return task;
  }

 private:
  std::shared_ptr<detail::TaskTie> tie;
};

}  // namespace engine
