#pragma once

#include <mutex>

namespace engine {

// Empties a queue of work without running it, for a queue's destructor. Destroying a job destroys
// what it captured (tasks parked in it, whose locals may queue more), so the jobs are dropped in
// rounds outside the lock, and the list is never destroyed while it is being added to.
template <class WorkList>
void DropQueuedWork(std::mutex& mutex, WorkList& queued) {
  for (;;) {
    WorkList dropped;
    {
      std::lock_guard lock(mutex);
      dropped.swap(queued);
    }
    if (dropped.empty()) return;
  }
}

}  // namespace engine
