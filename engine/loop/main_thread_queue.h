#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// The main thread's synchronization context: work posted from any thread runs on the main thread
// when the frame loop drains the queue, once a frame.
class MainThreadQueue {
 public:
  MainThreadQueue() = default;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;
  // Unbinds the queue from the destroying thread if bound there; undrained work is dropped, and
  // the tasks waiting in it with it (destroyed, never resumed).
  ~MainThreadQueue();

  // Queues `work` for the next Drain; thread-safe.
  void Post(std::function<void()> work);
  // Runs, in posting order, the work posted before this call; work posted while it runs waits for
  // the next Drain, so self-reposting work cannot hold up a frame. An exception in one item is
  // logged and the rest still run. Returns how many items ran.
  std::size_t Drain();
  // Whether work waits for the next Drain; thread-safe.
  bool HasWork() const;
  // Returns once work is posted or `maxSeconds` of wall time have passed; whether work waits.
  bool WaitForWork(double maxSeconds) const;

  // Makes this the calling thread's current queue.
  void BindToCurrentThread();
  // The queue bound to the calling thread, or nullptr.
  static MainThreadQueue* Current();

 private:
  mutable std::mutex mutex;
  mutable std::condition_variable posted;
  std::vector<std::function<void()>> pending;
};

}  // namespace engine
