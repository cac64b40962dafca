#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/loop/main_thread_queue.h"
#include "engine/loop/task.h"

namespace testing_support {
namespace detail {

struct DoneSignal {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
};

// Sets the signal once `task` has finished, and wakes `mainThread`'s waits when given.
template <class T>
engine::Task<void> SignalWhenFinished(engine::Task<T>& task, std::shared_ptr<DoneSignal> signal,
                                      engine::MainThreadQueue* mainThread = nullptr) {
  co_await task.Finished();
  {
    const std::lock_guard lock(signal->mutex);
    signal->finished = true;
  }
  signal->done.notify_all();
  if (mainThread) mainThread->Post([] {});
}

}  // namespace detail

// Blocks until `task` has finished (with a value or a failure), for tasks that finish on another
// thread such as a pool's worker; waits at most `limit` of wall time. True when it finished.
// Takes the task's one waiting slot: a task waited for here cannot also be awaited elsewhere.
template <class T>
bool WaitUntilFinished(engine::Task<T>& task, std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  auto signal = std::make_shared<detail::DoneSignal>();
  // The watcher runs on by itself; it only touches the shared signal once the task is done.
  const engine::Task<void> watcher = detail::SignalWhenFinished(task, signal);
  std::unique_lock lock(signal->mutex);
  return signal->done.wait_for(lock, limit, [&] { return signal->finished; });
}

// Drains `mainThread` on the calling thread, standing in for the frame loop's main thread, until
// `done` holds after a drain; waits at most `limit` of wall time in all. Whether it came to hold.
template <class Condition>
bool DrainUntil(engine::MainThreadQueue& mainThread, Condition done,
                std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  const auto giveUpAt = std::chrono::steady_clock::now() + limit;
  for (;;) {
    mainThread.Drain();
    if (done()) return true;
    const auto left = std::chrono::duration<double>(giveUpAt - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    mainThread.WaitForWork(left);
  }
}

// As WaitUntilFinished above, for tasks whose work also comes back through `mainThread` (an HTTP
// client's answers): the calling thread drains the queue while it waits.
template <class T>
bool WaitUntilFinished(engine::Task<T>& task, engine::MainThreadQueue& mainThread,
                       std::chrono::milliseconds limit = std::chrono::seconds(30)) {
  auto signal = std::make_shared<detail::DoneSignal>();
  const engine::Task<void> watcher = detail::SignalWhenFinished(task, signal, &mainThread);
  return DrainUntil(
      mainThread,
      [&] {
        const std::lock_guard lock(signal->mutex);
        return signal->finished;
      },
      limit);
}

}  // namespace testing_support
