/*
 * Alternates pool waits with queue drains, up to 64 times, stopping at the first drain that ran
 * nothing.
 */
#include "engine/loop/pending_work.h"

#include "engine/loop/main_thread_queue.h"
#include "engine/loop/thread_pool.h"

namespace engine {

void FinishPendingWork(ThreadPool& pool, MainThreadQueue& mainThread) {
  constexpr int kMaxRounds = 64;
  for (int round = 0; round < kMaxRounds; ++round) {
    pool.WaitIdle();
    if (mainThread.Drain() == 0) return;
  }
}

}  // namespace engine
