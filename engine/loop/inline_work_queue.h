#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace engine {

// Work run later on the thread that asks for it: the thread pool of a build without threads
// (a browser page that is not cross-origin isolated cannot start any), whose jobs then run on
// the main thread between frames. Submit is thread-safe; running is for one thread, the main one.
class InlineWorkQueue {
 public:
  InlineWorkQueue() = default;
  InlineWorkQueue(const InlineWorkQueue&) = delete;
  InlineWorkQueue& operator=(const InlineWorkQueue&) = delete;
  // Work still queued is dropped unrun (its captures destroyed), in rounds, since destroying a
  // job may submit more.
  ~InlineWorkQueue();

  void Submit(std::function<void()> work);
  // Runs, in submission order, the work queued before this call; work submitted meanwhile
  // waits for the next call, so work that keeps submitting itself cannot hold up a frame. An
  // exception a job throws is logged and the rest still run. Called from inside a job it does
  // nothing: the call under way goes on with the queue in order. Returns how many jobs ran.
  std::size_t RunPending();
  // Runs jobs until none is queued, those submitted meanwhile included. Not from inside a job
  // (std::logic_error): that job would be waiting for itself.
  void RunAll();

  // Whether work is queued.
  bool HasWork() const;
  // Whether work is queued or running.
  bool IsBusy() const;
  // Whether one of this queue's jobs is running on the calling thread, itself or around the job
  // of another queue that runs inside it.
  bool IsRunningHere() const;

 private:
  // Runs the next job, if any; whether there was one.
  bool RunNext();

  mutable std::mutex mutex;
  std::deque<std::function<void()>> queue;
  int running = 0;  // jobs taken from the queue and not yet finished
};

}  // namespace engine
