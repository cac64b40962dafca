/*
 * Runs the thread pool through submission, shutdown, thrown exceptions, worker identity and
 * waiting. Several tests keep the pool in an inner block and check results after it closes, so
 * whatever the work writes to is declared outside that block and outlives it. The tests at the end
 * depend on VQ_THREADS: with it, workers run the work; without it, work stays queued until
 * RunPending runs it on the calling thread.
 */
#include <atomic>
#include <numeric>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/loop/thread_pool.h"

namespace engine {
namespace {

// The pool's destructor runs all queued work and joins, so tests wait by ending the pool's scope.

// 50 items, each counting itself and submitting one more that counts: 100 in all.
void SubmitWorkThatSubmitsMore(ThreadPool& pool, std::atomic<int>& ran) {
  // Both lambdas refer to the caller's pool and counter but never to the loop index, so they can
  // still run after this function has returned.
  for (int i = 0; i < 50; ++i)
    pool.Submit([&] {
      ++ran;
      pool.Submit([&] { ++ran; });
    });
}

TEST(ThreadPool, RunsAllWorkFromSeveralProducersOnItsWorkers) {
  constexpr int kProducers = 4;
  constexpr int kItemsEach = 1000;
  std::atomic<long> sum = 0;
  std::atomic<int> offWorker = 0;
  {
    ThreadPool pool(3);
    std::vector<std::thread> producers;
    // The index is copied into each producer, because the loop changes p while earlier producers
    // are still reading it.
    for (int p = 0; p < kProducers; ++p)
      producers.emplace_back([&, p] {
        for (int i = 0; i < kItemsEach; ++i)
          pool.Submit([&, value = p * kItemsEach + i] {
            if (!pool.IsWorkerThread()) ++offWorker;
            sum += value;
          });
      });
    // Producers call Submit on the pool, so they must finish before its scope ends.
    for (auto& producer : producers) producer.join();
    EXPECT_FALSE(pool.IsWorkerThread());
  }
  constexpr long kCount = kProducers * kItemsEach;
  // 4000 * 3999 / 2 = 7998000.
  EXPECT_EQ(sum, kCount * (kCount - 1) / 2);
  EXPECT_EQ(offWorker, 0);
}

TEST(ThreadPool, WorkerSurvivesAnExceptionWhichIsLogged) {
  ScopedLogCapture capture;
  // A plain int is enough: one worker does all the increments, and the read comes after the join.
  int ranAfter = 0;
  {
    ThreadPool pool(1);
    pool.Submit([] { throw std::runtime_error("encoding failed"); });
    for (int i = 0; i < 5; ++i) pool.Submit([&] { ++ranAfter; });
  }
  EXPECT_EQ(ranAfter, 5);
  EXPECT_EQ(capture->Texts(LogLevel::Exception), std::vector<std::string>{"encoding failed"});
}

TEST(ThreadPool, ShutdownAlsoRunsWorkSubmittedByQueuedWork) {
  std::atomic<int> ran = 0;
  {
    ThreadPool pool(2);
    SubmitWorkThatSubmitsMore(pool, ran);
  }
  EXPECT_EQ(ran, 100);
}

TEST(ThreadPool, SingleWorkerRunsInSubmissionOrder) {
  std::vector<int> order;
  {
    ThreadPool pool(1);
    // The vector has no lock, which works only because a single worker appends to it.
    for (int i = 0; i < 20; ++i) pool.Submit([&, i] { order.push_back(i); });
  }
  std::vector<int> expected(20);
  std::iota(expected.begin(), expected.end(), 0);
  EXPECT_EQ(order, expected);
}

TEST(ThreadPool, KnowsOnlyItsOwnWorkers) {
  std::atomic<bool> ownSeen = false;
  // Starts at the value the test rejects, so work that never ran fails the check.
  std::atomic<bool> otherSeen = true;
  {
    ThreadPool other(1);
    ThreadPool pool(1);  // destroyed first: its work is done before `other` goes
    pool.Submit([&] {
      ownSeen = pool.IsWorkerThread();
      otherSeen = other.IsWorkerThread();
    });
  }
  EXPECT_TRUE(ownSeen);
  EXPECT_FALSE(otherSeen);
}

TEST(ThreadPool, NeedsAtLeastOneThread) { EXPECT_THROW(ThreadPool(0), std::invalid_argument); }

TEST(ThreadPool, WaitIdleReturnsOnceQueuedWorkAndWhatItSubmitsHaveRun) {
  std::atomic<int> ran = 0;
  ThreadPool pool(2);
  SubmitWorkThatSubmitsMore(pool, ran);
  pool.WaitIdle();
  EXPECT_EQ(ran, 100);
  pool.WaitIdle();  // nothing to wait for
}

TEST(ThreadPool, WaitIdleFromItsOwnWorkerIsRefused) {
  ScopedLogCapture capture;
  {
    ThreadPool pool(1);
    // The item would be waiting for itself to finish. The refusal is an exception thrown inside
    // the work, so it reaches the log like any other.
    pool.Submit([&] { pool.WaitIdle(); });
  }
  EXPECT_EQ(capture->Texts(LogLevel::Exception),
            std::vector<std::string>{"ThreadPool::WaitIdle called from one of its own workers"});
}

#if VQ_THREADS

TEST(ThreadPool, WithWorkersRunPendingLeavesTheWorkToThem) {
  std::thread::id ranOn;
  ThreadPool pool(1);
  pool.Submit([&] { ranOn = std::this_thread::get_id(); });
  EXPECT_FALSE(pool.HasPending());
  pool.RunPending();
  // Orders the worker's write to ranOn before the read below.
  pool.WaitIdle();
  EXPECT_NE(ranOn, std::this_thread::get_id());
}

#else

TEST(ThreadPool, WithoutThreadsWorkWaitsForRunPendingAndRunsOnTheCallerAsAWorker) {
  std::vector<bool> onWorker;
  ThreadPool pool(2);
  pool.Submit([&] {
    onWorker.push_back(pool.IsWorkerThread());
    pool.Submit([&] { onWorker.push_back(pool.IsWorkerThread()); });
  });
  EXPECT_TRUE(pool.HasPending());
  EXPECT_TRUE(pool.IsBusy());
  pool.RunPending();
  EXPECT_EQ(onWorker, std::vector<bool>{true});
  EXPECT_FALSE(pool.IsWorkerThread());
  EXPECT_TRUE(pool.HasPending()) << "what the work submitted waits for the next call";
  pool.RunPending();
  EXPECT_EQ(onWorker, (std::vector<bool>{true, true}));
  EXPECT_FALSE(pool.IsBusy());
}

#endif

}  // namespace
}  // namespace engine
