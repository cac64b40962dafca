/*
 * Passes closures from any thread to the draining one through a vector guarded by a mutex. Post
 * appends and wakes waiters, and Drain takes the whole vector at once. A thread-local pointer
 * records the queue bound to each thread.
 */
#include "engine/loop/main_thread_queue.h"

#include <algorithm>
#include <chrono>

#include "engine/log/log.h"
#include "engine/loop/drop_queued_work.h"

namespace engine {
namespace {

thread_local MainThreadQueue* boundQueue = nullptr;

}  // namespace

MainThreadQueue::~MainThreadQueue() {
  if (boundQueue == this) boundQueue = nullptr;
  DropQueuedWork(mutex, pending);
}

void MainThreadQueue::Post(std::function<void()> work) {
  {
    std::lock_guard lock(mutex);
    pending.push_back(std::move(work));
  }
  posted.notify_all();
}

bool MainThreadQueue::HasWork() const {
  std::lock_guard lock(mutex);
  return !pending.empty();
}

bool MainThreadQueue::WaitForWork(double maxSeconds) const {
  constexpr double kLongestSeconds = 1e6;  // far inside the clock's range, beyond any frame's wait
  std::unique_lock lock(mutex);
  // Written as a negation so that NaN also returns here instead of reaching the timed wait.
  if (!(maxSeconds > 0)) return !pending.empty();
  return posted.wait_for(lock, std::chrono::duration<double>(std::min(maxSeconds, kLongestSeconds)),
                         [this] { return !pending.empty(); });
}

std::size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex);
    // The swap leaves `pending` empty and the lock ends before the items run, so an item can call
    // Post without deadlocking.
    batch.swap(pending);
  }
  for (const auto& work : batch) {
    try {
      work();
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
  return batch.size();
}

void MainThreadQueue::BindToCurrentThread() { boundQueue = this; }

MainThreadQueue* MainThreadQueue::Current() { return boundQueue; }

}  // namespace engine
