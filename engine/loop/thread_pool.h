#pragma once

#include <functional>

#if !defined(VQ_THREADS)
#error "VQ_THREADS (1 or 0) comes with engine_loop: link it"
#endif

#if VQ_THREADS
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>
#else
#include "engine/loop/inline_work_queue.h"
#endif

namespace engine {

// A fixed set of worker threads running submitted work in submission order (several at once).
// For work that must stay off the main thread: timers' follow-ups, the config fetch's completion,
// save encoding. Work never touches game objects; it returns through the MainThreadQueue.
//
// A build without threads (VQ_THREADS=0, the browser's) has no workers: work waits in a queue
// until the main thread runs it with RunPending, between frames, and "worker thread" means the
// main thread while it runs the pool's work. The API and its promises are the same.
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

  // Without threads: runs on the calling (main) thread, in order, the work queued before this
  // call (InlineWorkQueue::RunPending). With workers it does nothing: they run it.
  void RunPending();
  // Whether work waits for RunPending: never with workers.
  bool HasPending() const;

 private:
#if VQ_THREADS
  void Work();

  mutable std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::deque<std::function<void()>> queue;
  int running = 0;  // work taken from the queue and not yet finished
  bool stopping = false;
  std::vector<std::thread> workers;
#else
  InlineWorkQueue work;
#endif
};

}  // namespace engine
