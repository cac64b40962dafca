#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/loop/task.h"

namespace testing_support {
namespace detail {

struct DoneSignal {
  std::mutex mutex;
  std::condition_variable done;
  bool finished = false;
};

template <class T>
engine::Task<void> SignalWhenFinished(engine::Task<T>& task, std::shared_ptr<DoneSignal> signal) {
  co_await task.Finished();
  {
    const std::lock_guard lock(signal->mutex);
    signal->finished = true;
  }
  signal->done.notify_all();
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

}  // namespace testing_support
