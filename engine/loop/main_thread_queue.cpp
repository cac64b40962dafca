#include "engine/loop/main_thread_queue.h"

#include <algorithm>
#include <chrono>

#include "engine/log/log.h"

namespace engine {
namespace {

thread_local MainThreadQueue* boundQueue = nullptr;

}  // namespace

MainThreadQueue::~MainThreadQueue() {
  if (boundQueue == this) boundQueue = nullptr;
  // Dropping work destroys the tasks parked in it, whose locals may post more: drop in rounds
  // until nothing is left, never destroying the list while it is being added to.
  for (;;) {
    std::vector<std::function<void()>> dropped;
    {
      std::lock_guard lock(mutex);
      dropped.swap(pending);
    }
    if (dropped.empty()) return;
  }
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
  if (!(maxSeconds > 0)) return !pending.empty();
  return posted.wait_for(lock, std::chrono::duration<double>(std::min(maxSeconds, kLongestSeconds)),
                         [this] { return !pending.empty(); });
}

std::size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex);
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
