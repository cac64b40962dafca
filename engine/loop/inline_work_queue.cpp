/*
 * Keeps jobs in a locked list and runs them one at a time on the calling thread. The bounded pass
 * and the run until empty both go through RunNext, which takes a job under the lock and runs it
 * outside. A per-thread chain of running jobs tells a queue when it is called from within its own
 * job.
 */
#include "engine/loop/inline_work_queue.h"

#include <stdexcept>
#include <utility>

#include "engine/log/log.h"
#include "engine/loop/drop_queued_work.h"

namespace engine {
namespace {

// The jobs running on this thread, innermost first: a job may run another queue's jobs.
struct RunningJob {
  const InlineWorkQueue* queue;
  const RunningJob* outer;
};
thread_local const RunningJob* innermostJob = nullptr;

}  // namespace

InlineWorkQueue::~InlineWorkQueue() { DropQueuedWork(mutex, queue); }

void InlineWorkQueue::Submit(std::function<void()> work) {
  std::lock_guard lock(mutex);
  queue.push_back(std::move(work));
}

std::size_t InlineWorkQueue::RunPending() {
  if (IsRunningHere()) return 0;
  std::size_t count;
  {
    std::lock_guard lock(mutex);
    // With 3 jobs queued, a fourth submitted by the first stays for the next call.
    count = queue.size();
  }
  std::size_t ran = 0;
  while (ran < count && RunNext()) ++ran;
  return ran;
}

void InlineWorkQueue::RunAll() {
  if (IsRunningHere()) throw std::logic_error("InlineWorkQueue::RunAll called from one of its own jobs");
  while (RunNext()) {
  }
}

bool InlineWorkQueue::HasWork() const {
  std::lock_guard lock(mutex);
  return !queue.empty();
}

bool InlineWorkQueue::IsBusy() const {
  std::lock_guard lock(mutex);
  return !queue.empty() || running > 0;
}

bool InlineWorkQueue::IsRunningHere() const {
  for (const RunningJob* job = innermostJob; job != nullptr; job = job->outer)
    if (job->queue == this) return true;
  return false;
}

bool InlineWorkQueue::RunNext() {
  {
    std::function<void()> work;  // run and destroyed outside the lock: it may submit more
    {
      std::lock_guard lock(mutex);
      if (queue.empty()) return false;
      work = std::move(queue.front());
      queue.pop_front();
      ++running;
    }
    const RunningJob job{this, innermostJob};
    innermostJob = &job;
    // An exception escaping here would skip the unlinking and the countdown below, leaving IsBusy
    // true for good.
    try {
      work();
    } catch (...) {
      Log::Exception(std::current_exception());
    }
    innermostJob = job.outer;
  }
  // The job's captures are already destroyed, so IsBusy covers their destructors too.
  std::lock_guard lock(mutex);
  --running;
  return true;
}

}  // namespace engine
