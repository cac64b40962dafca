/*
 * Runs submitted work on a fixed set of threads that share one queue guarded by one mutex. Submit
 * appends an item and wakes one worker; Work takes the oldest item, runs it unlocked and counts it
 * in running until it has finished. WaitIdle sleeps until the queue is empty and that count is
 * zero.
 */
#include "engine/loop/thread_pool.h"

#include <stdexcept>

#include "engine/log/log.h"

namespace engine {
namespace {

thread_local const ThreadPool* currentPool = nullptr;

}  // namespace

ThreadPool::ThreadPool(int threads) {
  if (threads < 1) throw std::invalid_argument("ThreadPool needs at least one thread");
  workers.reserve(static_cast<std::size_t>(threads));
  for (int i = 0; i < threads; ++i) workers.emplace_back([this] { Work(); });
}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex);
    stopping = true;
  }
  wake.notify_all();
  for (auto& worker : workers) worker.join();
}

void ThreadPool::Submit(std::function<void()> work) {
  {
    std::lock_guard lock(mutex);
    queue.push_back(std::move(work));
  }
  wake.notify_one();
}

bool ThreadPool::IsWorkerThread() const { return currentPool == this; }

void ThreadPool::WaitIdle() {
  if (IsWorkerThread()) throw std::logic_error("ThreadPool::WaitIdle called from one of its own workers");
  std::unique_lock lock(mutex);
  idle.wait(lock, [this] { return queue.empty() && running == 0; });
}

bool ThreadPool::IsBusy() const {
  std::lock_guard lock(mutex);
  return !queue.empty() || running > 0;
}

void ThreadPool::RunPending() {}

bool ThreadPool::HasPending() const { return false; }

void ThreadPool::Work() {
  currentPool = this;
  for (;;) {
    {
      std::function<void()> work;  // run and destroyed outside the lock: it may submit more
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        // An empty queue gets past the wait only when stopping is set, so the workers drain the
        // queue before they leave.
        if (queue.empty()) return;
        work = std::move(queue.front());
        queue.pop_front();
        // Counted under the same lock as the pop, so the pool never looks idle between taking an
        // item and running it.
        ++running;
      }
      try {
        work();
      } catch (...) {
        Log::Exception(std::current_exception());
      }
    }
    std::lock_guard lock(mutex);
    if (--running == 0 && queue.empty()) idle.notify_all();
  }
}

}  // namespace engine
