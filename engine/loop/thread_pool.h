#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A fixed set of worker threads running submitted work in submission order (several at once).
// For work that must stay off the main thread: timers' follow-ups, the config fetch's completion,
// save encoding. Work never touches game objects; it returns through the MainThreadQueue.
class ThreadPool {
 public:
  explicit ThreadPool(int threads);  // threads >= 1, else std::invalid_argument
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;
  // Runs everything still queued (and whatever that work submits), then joins the workers.
  ~ThreadPool();

  // Queues `work`; thread-safe. An exception it throws is logged and the worker goes on.
  void Submit(std::function<void()> work);
  // Whether the calling thread is one of this pool's workers.
  bool IsWorkerThread() const;
  // Returns once nothing is queued or running, work submitted meanwhile included. Not from a
  // worker of this pool (std::logic_error): it would wait for itself.
  void WaitIdle();
  // Whether work is queued or running; thread-safe.
  bool IsBusy() const;

 private:
  void Work();

  mutable std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::function<void()>> queue;
  int running = 0;  // work taken from the queue and not yet finished
  bool stopping = false;
  std::vector<std::thread> workers;
};

}  // namespace engine
