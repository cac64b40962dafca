/*
 * Checks a queue whose jobs run on whichever thread calls RunPending or RunAll. The tests submit
 * lambdas that record into locals captured by reference, then ask for a run and compare the
 * records with the returned count. One RunPending call covers what was queued when it began, while
 * RunAll goes on until the queue is empty. The later tests destroy the queue or a task's owner
 * with work still queued, and use captured shared pointers to see what was released.
 */
#include "engine/loop/inline_work_queue.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/loop/continuation.h"
#include "engine/loop/task.h"
#include "engine/loop/task_scope.h"

namespace engine {
namespace {

TEST(InlineWorkQueue, RunPendingRunsWhatWasQueuedInOrderAndLeavesWhatItSubmitsForTheNextCall) {
  InlineWorkQueue queue;
  std::vector<std::string> ran;
  // The function needs a name declared beforehand, because a lambda held in an auto variable could
  // not refer to itself in its own initializer.
  std::function<void()> again = [&] {
    ran.push_back("again");
    queue.Submit(again);  // keeps submitting itself, as a polling job would
  };
  queue.Submit([&] { ran.push_back("first"); });
  queue.Submit(again);
  queue.Submit([&] { ran.push_back("third"); });
  EXPECT_TRUE(ran.empty()) << "nothing runs before it is asked for";
  // The batch is fixed when the call starts: "again" submits itself while running, yet the count
  // stays 3. Running until empty would never return here.
  EXPECT_EQ(queue.RunPending(), 3u);
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "again", "third"}));
  EXPECT_TRUE(queue.HasWork());
  // Just the resubmitted "again" is left, so one job runs and the record grows from 3 entries to
  // 4. It queues itself once more, so the queue is destroyed with a job inside.
  EXPECT_EQ(queue.RunPending(), 1u);
  EXPECT_EQ(ran.size(), 4u);
}

TEST(InlineWorkQueue, AThrowingJobIsLoggedAndTheQueueGoesOn) {
  ScopedLogCapture capture;
  InlineWorkQueue queue;
  std::vector<int> ran;
  queue.Submit([&] { ran.push_back(1); });
  queue.Submit([] { throw std::runtime_error("encoding failed"); });
  queue.Submit([&] { ran.push_back(3); });
  // The job that throws counts as run, so the result is 3 although two numbers were recorded.
  EXPECT_EQ(queue.RunPending(), 3u);
  EXPECT_EQ(ran, (std::vector<int>{1, 3}));
  EXPECT_EQ(capture->Texts(LogLevel::Exception), std::vector<std::string>{"encoding failed"});
  EXPECT_FALSE(queue.IsBusy());
}

TEST(InlineWorkQueue, RunPendingFromInsideAJobLeavesTheQueueToTheCallUnderWay) {
  InlineWorkQueue queue;
  std::vector<int> ran;
  // Starts at a value the nested call cannot return with four jobs in play, so the 0 checked below
  // must come from that call.
  std::size_t nestedRan = 99;
  queue.Submit([&] {
    ran.push_back(1);
    // Goes behind 2 and 3 and belongs to the next batch, so it needs the second RunPending.
    queue.Submit([&] { ran.push_back(4); });
    nestedRan = queue.RunPending();
  });
  queue.Submit([&] { ran.push_back(2); });
  queue.Submit([&] { ran.push_back(3); });
  EXPECT_EQ(queue.RunPending(), 3u);
  EXPECT_EQ(nestedRan, 0u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
  queue.RunPending();
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST(InlineWorkQueue, RunAllRunsWhatJobsSubmitButNotFromInsideOne) {
  ScopedLogCapture capture;
  InlineWorkQueue queue;
  int ran = 0;
  for (int i = 0; i < 50; ++i)
    queue.Submit([&] {
      ++ran;
      queue.Submit([&] { ++ran; });
    });
  // Sits behind the 50 outer jobs and ahead of the 50 they submit. Its refusal must therefore not
  // stop the inner jobs: 50 + 50 gives 100.
  queue.Submit([&] { queue.RunAll(); });
  queue.RunAll();
  EXPECT_EQ(ran, 100);
  EXPECT_FALSE(queue.HasWork());
  EXPECT_EQ(capture->Texts(LogLevel::Exception),
            std::vector<std::string>{"InlineWorkQueue::RunAll called from one of its own jobs"});
}

TEST(InlineWorkQueue, KnowsWhileItsOwnJobRunsHereEvenAroundAnotherQueuesJob) {
  InlineWorkQueue queue;
  InlineWorkQueue other;
  std::vector<bool> seen;  // queue, other: in the job of queue, then in other's job inside it
  // Runs when the job of queue below calls other.RunPending, so both queues have a job under way
  // at that point.
  other.Submit([&] {
    seen.push_back(queue.IsRunningHere());
    seen.push_back(other.IsRunningHere());
  });
  queue.Submit([&] {
    seen.push_back(queue.IsRunningHere());
    seen.push_back(other.IsRunningHere());
    EXPECT_TRUE(queue.IsBusy());
    other.RunPending();
  });
  EXPECT_FALSE(queue.IsRunningHere());
  queue.RunPending();
  // The first pair comes from queue's job, the second from other's job inside it. The third value
  // matters most: entering other's job must not hide that queue's job is still running on this
  // thread.
  EXPECT_EQ(seen, (std::vector<bool>{true, false, true, true}));
  EXPECT_FALSE(queue.IsRunningHere());
  EXPECT_FALSE(other.IsRunningHere());
}

TEST(InlineWorkQueue, AJobRunningHereIsNotRunningOnAnotherThread) {
  InlineWorkQueue queue;
  bool elsewhere = true;
  // The join keeps the job running while the other thread asks, and makes the write to elsewhere
  // finish before RunPending returns.
  queue.Submit([&] { std::thread([&] { elsewhere = queue.IsRunningHere(); }).join(); });
  queue.RunPending();
  EXPECT_FALSE(elsewhere);
}

TEST(InlineWorkQueue, SubmissionsFromOtherThreadsAllRunInEachThreadsOrder) {
  constexpr int kThreads = 4;
  constexpr int kEach = 200;
  InlineWorkQueue queue;
  std::vector<std::vector<int>> seen(kThreads);
  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t)
    producers.emplace_back([&, t] {
      // t and i are copied into the job, because the loop variable and the producer's closure are
      // gone by the time it runs.
      for (int i = 0; i < kEach; ++i) queue.Submit([&, t, i] { seen[t].push_back(i); });
    });
  // Joining first means all 800 submissions are in the queue before the single RunPending. The
  // jobs then run on this thread alone, so seen needs no lock.
  for (auto& producer : producers) producer.join();
  queue.RunPending();
  for (const auto& each : seen) {
    // A fatal assertion, since the loop below would index past the end of a short list.
    ASSERT_EQ(each.size(), static_cast<std::size_t>(kEach));
    for (int i = 0; i < kEach; ++i) EXPECT_EQ(each[i], i);
  }
}

// Destroying a job's captures may submit more, as a dropped task's locals may.
struct SubmitsWhenDestroyed {
  InlineWorkQueue* queue;
  int* destroyed;
  SubmitsWhenDestroyed(InlineWorkQueue& queue, int& destroyed) : queue(&queue), destroyed(&destroyed) {}
  // Each guard must be counted once, so it cannot be copied. Holding it by shared_ptr still leaves
  // the job's closure copyable.
  SubmitsWhenDestroyed(const SubmitsWhenDestroyed&) = delete;
  // The first guard raises the count to 1 and submits a second, the second raises it to 2 and
  // submits a third, and the third stops at 3. In the test this happens while the queue itself is
  // being destroyed.
  ~SubmitsWhenDestroyed() {
    ++*destroyed;
    if (*destroyed < 3) queue->Submit([guard = std::make_shared<SubmitsWhenDestroyed>(*queue, *destroyed)] {});
  }
};

TEST(InlineWorkQueue, DestroyedWithWorkQueuedItDropsItUnrunEvenWhatTheDroppingSubmits) {
  // Both results are declared outside the block because the guards write to the counter during the
  // queue's destruction.
  int destroyed = 0;
  bool ran = false;
  {
    InlineWorkQueue queue;
    queue.Submit([guard = std::make_shared<SubmitsWhenDestroyed>(queue, destroyed)] {});
    queue.Submit([&] { ran = true; });
  }
  EXPECT_EQ(destroyed, 3);
  EXPECT_FALSE(ran);
}

// Parks the awaiting task in the queue, as the pool without threads does.
struct QueuedResume {
  InlineWorkQueue& queue;
  // Never ready, so the coroutine suspends each time and its continuation has to pass through the
  // queue.
  bool await_ready() const noexcept { return false; }
  template <class Promise>
  void await_suspend(coro::coroutine_handle<Promise> awaiting) const {
    queue.Submit([continuation = Continuation::Of(awaiting)] { continuation(); });
  }
  void await_resume() const noexcept {}
};

Task<void> QueuedThenMark(InlineWorkQueue& queue, std::shared_ptr<int> held, bool& resumed) {
  co_await QueuedResume{queue};
  resumed = true;
  (void)held;
}

TEST(InlineWorkQueue, ATaskWhoseOwnerWentWhileQueuedIsDestroyedNotResumed) {
  InlineWorkQueue queue;
  auto held = std::make_shared<int>();
  const std::weak_ptr<int> frame = held;
  bool resumed = false;
  {
    TaskScope owner;
    owner.Start([&] { return QueuedThenMark(queue, std::move(held), resumed); });
  }
  EXPECT_TRUE(frame.expired());
  // The job is still queued and still counted as run, but calling its continuation no longer
  // resumes anything, because the owner's end already destroyed the frame.
  EXPECT_EQ(queue.RunPending(), 1u);
  EXPECT_FALSE(resumed);
}

}  // namespace
}  // namespace engine
