#include "engine/loop/pending_work.h"

#include <atomic>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/main_thread_queue.h"
#include "engine/loop/thread_pool.h"

namespace engine {
namespace {

// Background work handed back and forth after the loop has stopped: the pool encodes, the main
// thread commits, and a commit may hand more to the pool, as a save write does.
TEST(FinishPendingWork, RunsEveryHopBetweenThePoolAndTheMainThread) {
  MainThreadQueue mainThread;
  ThreadPool pool(1);
  std::vector<int> committed;  // main thread only
  std::function<void(int)> encode = [&](int hop) {
    mainThread.Post([&, hop] {
      committed.push_back(hop);
      if (hop < 3) pool.Submit([&, hop] { encode(hop + 1); });
    });
  };
  pool.Submit([&] { encode(1); });
  FinishPendingWork(pool, mainThread);
  EXPECT_EQ(committed, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(mainThread.Drain(), 0u);
}

TEST(FinishPendingWork, WorkThatKeepsPostingItselfDoesNotHoldUpTheExit) {
  MainThreadQueue mainThread;
  ThreadPool pool(1);
  int rounds = 0;
  std::function<void()> again = [&] {
    ++rounds;
    mainThread.Post(again);
  };
  mainThread.Post(again);
  FinishPendingWork(pool, mainThread);
  EXPECT_GT(rounds, 1);
}

}  // namespace
}  // namespace engine
