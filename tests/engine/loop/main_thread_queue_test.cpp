/*
 * Checks a queue that lets any thread post work for one thread to drain. Drain runs what was
 * posted before it began, in order, and returns how many items it ran; later posts wait for the
 * next call. A queue can also be bound to a thread, where Current then finds it until the queue is
 * destroyed. WaitForWork blocks until something is posted or the time-out passes, without running
 * it.
 */
#include <algorithm>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/loop/main_thread_queue.h"

namespace engine {
namespace {

TEST(MainThreadQueue, DrainRunsPostedWorkInPostingOrder) {
  MainThreadQueue queue;
  std::vector<int> ran;
  // i is copied, since the loop variable is gone when the work runs in Drain.
  for (int i = 1; i <= 3; ++i) queue.Post([&ran, i] { ran.push_back(i); });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(queue.Drain(), 3u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(queue.Drain(), 0u);
}

TEST(MainThreadQueue, WorkPostedDuringADrainWaitsForTheNext) {
  MainThreadQueue queue;
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    queue.Post(again);  // a continuation that keeps re-posting itself
  };
  queue.Post(again);
  for (int frame = 1; frame <= 3; ++frame) {
    // A Drain that ran until the queue was empty would never return here. Taking one batch gives
    // one run per call, so runs equals the frame number.
    EXPECT_EQ(queue.Drain(), 1u);
    EXPECT_EQ(runs, frame);
  }
}

TEST(MainThreadQueue, ExceptionIsLoggedAndTheRestStillRun) {
  ScopedLogCapture capture;
  MainThreadQueue queue;
  std::vector<std::string> ran;
  queue.Post([&] { ran.push_back("before"); });
  queue.Post([] { throw std::runtime_error("posted work broke"); });
  queue.Post([&] { ran.push_back("after"); });
  // The work that throws is included in the count.
  EXPECT_EQ(queue.Drain(), 3u);
  EXPECT_EQ(ran, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(capture->Texts(LogLevel::Exception), std::vector<std::string>{"posted work broke"});
}

TEST(MainThreadQueue, PostsFromManyThreadsKeepEachThreadsOrder) {
  constexpr int kThreads = 4;
  constexpr int kEach = 500;
  MainThreadQueue queue;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t)
    producers.emplace_back([&, t] {
      // Producers only post. The pushes into seen happen later in Drain on the test's thread, so
      // the lists need no lock.
      for (int i = 0; i < kEach; ++i) queue.Post([&seen, t, i] { seen[t].push_back(i); });
    });
  for (auto& producer : producers) producer.join();
  EXPECT_EQ(queue.Drain(), std::size_t{kThreads * kEach});
  for (const auto& one : seen) {
    // A list with lost entries could still be sorted, so the length is checked before the order.
    ASSERT_EQ(one.size(), std::size_t{kEach});
    EXPECT_TRUE(std::is_sorted(one.begin(), one.end()));
  }
}

MainThreadQueue* CurrentOnAnotherThread() {
  // The async policy forces another thread. With the default policy the lambda could run inside
  // get on the calling thread and report that thread's own binding.
  return std::async(std::launch::async, [] { return MainThreadQueue::Current(); }).get();
}

TEST(MainThreadQueue, CurrentIsBoundPerThreadAndUnboundByTheDestructor) {
  EXPECT_EQ(MainThreadQueue::Current(), nullptr);
  {
    MainThreadQueue queue;
    queue.BindToCurrentThread();
    EXPECT_EQ(MainThreadQueue::Current(), &queue);
    EXPECT_EQ(CurrentOnAnotherThread(), nullptr);

    MainThreadQueue other;
    // Waiting on get ends the other thread's use of the queue before the next check and before the
    // block closes.
    std::async(std::launch::async, [&] {
      other.BindToCurrentThread();
      EXPECT_EQ(MainThreadQueue::Current(), &other);
    }).get();
    EXPECT_EQ(MainThreadQueue::Current(), &queue);
  }
  EXPECT_EQ(MainThreadQueue::Current(), nullptr);
}

TEST(MainThreadQueue, DestroyingAnUnboundQueueKeepsTheBinding) {
  MainThreadQueue bound;
  bound.BindToCurrentThread();
  { MainThreadQueue passing; }
  // The destructor of a queue that was never bound must leave the binding alone; clearing it
  // unconditionally would make this null.
  EXPECT_EQ(MainThreadQueue::Current(), &bound);
}

TEST(MainThreadQueue, WaitForWorkReturnsWhenAnotherThreadPosts) {
  MainThreadQueue queue;
  // With no work and a zero time-out the call returns false at once instead of blocking.
  EXPECT_FALSE(queue.WaitForWork(0));
  // The post may land before the wait begins or during it. Both must give true, so the test does
  // not depend on which thread is faster.
  std::thread poster([&] { queue.Post([] {}); });
  EXPECT_TRUE(queue.WaitForWork(60));  // returns at the post, long before the time-out
  poster.join();
  // Waiting only reports work. The item is still queued and is taken by the Drain that follows.
  EXPECT_TRUE(queue.HasWork());
  EXPECT_EQ(queue.Drain(), 1u);
  EXPECT_FALSE(queue.HasWork());
}

}  // namespace
}  // namespace engine
