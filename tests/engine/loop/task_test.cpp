#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/loop/awaiters.h"
#include "engine/loop/loop.h"
#include "engine/loop/task.h"

namespace engine {
namespace {

// Coroutines here are free functions taking what they use as parameters: a capturing lambda
// coroutine would read its captures from a lambda object long gone after the first suspension.

Task<int> Immediate(int value) { co_return value; }

Task<void> RecordAroundOneDrain(MainThreadQueue& queue, std::vector<std::string>& steps) {
  steps.push_back("started");
  co_await ResumeOn(queue);
  steps.push_back("resumed");
}

Task<std::string> TextAfterDrain(MainThreadQueue& queue, std::string text) {
  co_await ResumeOn(queue);
  co_return text;
}

Task<int> FailAfterDrain(MainThreadQueue& queue, std::string message) {
  co_await ResumeOn(queue);
  throw std::runtime_error(message);
}

Task<int> FailAtOnce(std::string message) {
  throw std::runtime_error(message);
  co_return 0;
}

Task<int> Doubled(Task<int> inner) { co_return 2 * co_await std::move(inner); }

Task<int> Length(Task<std::string> text) { co_return static_cast<int>((co_await text).size()); }

TEST(Task, RunsEagerlyUntilItsFirstSuspension) {
  MainThreadQueue queue;
  std::vector<std::string> steps;
  Task<void> task = RecordAroundOneDrain(queue, steps);
  EXPECT_EQ(steps, std::vector<std::string>{"started"});
  EXPECT_FALSE(task.IsDone());
  EXPECT_THROW(task.Result(), std::logic_error);

  queue.Drain();
  EXPECT_EQ(steps, (std::vector<std::string>{"started", "resumed"}));
  EXPECT_TRUE(task.IsDone());
  EXPECT_NO_THROW(task.Result());
}

TEST(Task, ValueReachesResultAndAwaiters) {
  Task<int> done = Immediate(21);
  ASSERT_TRUE(done.IsDone());
  EXPECT_EQ(done.Result(), 21);

  // Awaiting a finished task does not suspend: the awaiter is done without any drain.
  Task<int> outer = Doubled(Immediate(21));
  ASSERT_TRUE(outer.IsDone());
  EXPECT_EQ(outer.Result(), 42);

  MainThreadQueue queue;
  Task<std::string> later = TextAfterDrain(queue, "finish line");
  Task<int> waiting = Doubled(Length(std::move(later)));
  EXPECT_FALSE(waiting.IsDone());
  queue.Drain();
  ASSERT_TRUE(waiting.IsDone());
  EXPECT_EQ(waiting.Result(), 22);
}

Task<std::unique_ptr<int>> Boxed(MainThreadQueue& queue, int value) {
  co_await ResumeOn(queue);
  co_return std::make_unique<int>(value);
}

Task<int> Unboxed(Task<std::unique_ptr<int>> boxed) {
  std::unique_ptr<int> box = co_await std::move(boxed);
  co_return *box;
}

TEST(Task, MoveOnlyValueIsMovedOutOfAnAwaitedTemporary) {
  MainThreadQueue queue;
  Task<int> task = Unboxed(Boxed(queue, 7));
  queue.Drain();
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(task.Result(), 7);
}

Task<std::string> FailureMessage(Task<int> inner) {
  std::string message = "no failure";
  try {
    co_await inner;
  } catch (const std::runtime_error& error) {
    message = error.what();
  }
  co_return message;
}

TEST(Task, FailureIsRethrownToTheAwaiterAndNotLogged) {
  ScopedLogCapture capture;
  MainThreadQueue queue;
  {
    Task<std::string> later = FailureMessage(FailAfterDrain(queue, "road missing"));
    Task<std::string> atOnce = FailureMessage(FailAtOnce("no rider"));
    EXPECT_EQ(atOnce.Result(), "no rider");
    queue.Drain();
    EXPECT_EQ(later.Result(), "road missing");
  }
  EXPECT_TRUE(capture->Entries().empty());
}

TEST(Task, ResultRethrowsTheFailure) {
  Task<int> task = FailAtOnce("bad config");
  ASSERT_TRUE(task.IsDone());
  EXPECT_THROW(
      {
        try {
          task.Result();
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "bad config");
          throw;
        }
      },
      std::runtime_error);
}

// When the Task object goes relative to the failure, and whether anyone looked at the failure.
struct FailureCase {
  const char* name;
  bool failAtOnce;       // before the first suspension, inside the call
  bool dropBeforeFail;   // the Task object is gone before the coroutine fails
  bool readResult;       // Result() called (and its exception caught) before dropping
  std::size_t logged;
};

void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class UnobservedFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(UnobservedFailure, IsLoggedOnceOnlyWhenNobodyObservedIt) {
  const FailureCase& c = GetParam();
  ScopedLogCapture capture;
  MainThreadQueue queue;
  {
    Task<int> task = c.failAtOnce ? FailAtOnce("lost failure") : FailAfterDrain(queue, "lost failure");
    if (c.dropBeforeFail) task = Task<int>();
    queue.Drain();
    if (c.readResult) {
      EXPECT_THROW(task.Result(), std::runtime_error);
    }
  }
  queue.Drain();
  EXPECT_EQ(capture->Texts(LogLevel::Exception),
            std::vector<std::string>(c.logged, "lost failure"));
}

INSTANTIATE_TEST_SUITE_P(
    Task, UnobservedFailure,
    testing::Values(FailureCase{"DropThenFail", false, true, false, 1},
                    FailureCase{"FailThenDrop", false, false, false, 1},
                    FailureCase{"FailAtOnceThenDrop", true, false, false, 1},
                    FailureCase{"FailThenResultRead", false, false, true, 0},
                    FailureCase{"FailAtOnceThenResultRead", true, false, true, 0}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

Task<int> FailAfterDelay(Clock& clock, MainThreadQueue& queue, double seconds, std::string message) {
  co_await Delay(clock, seconds, &queue);
  throw std::runtime_error(message);
}

// Held tasks that fail in one frame: one is read in the next frame, the other never.
TEST(Task, AHeldFailureNobodyObservesIsLoggedOnceWithinTheNextFrame) {
  ScopedLogCapture capture;
  ManualClock clock;
  Loop loop(clock);
  Task<int> ignored = FailAfterDelay(clock, loop.mainThreadQueue(), 0.05, "nobody looked");
  Task<int> readLater = FailAfterDelay(clock, loop.mainThreadQueue(), 0.05, "read a frame later");
  bool read = false;
  loop.AddPhaseHandler(FramePhase::Update, [&] {
    if (readLater.IsDone() && !read) {
      read = true;
      EXPECT_THROW(readLater.Result(), std::runtime_error);
    }
  });
  int failedAt = -1;
  std::vector<int> loggedAt;
  for (int frame = 0; frame < 10; ++frame) {
    loop.Tick();
    if (failedAt < 0 && ignored.IsDone()) failedAt = frame;
    for (std::size_t i = loggedAt.size(); i < capture->Texts(LogLevel::Exception).size(); ++i) loggedAt.push_back(frame);
  }
  ASSERT_GE(failedAt, 0);
  EXPECT_EQ(capture->Texts(LogLevel::Exception), std::vector<std::string>{"nobody looked"});
  EXPECT_EQ(loggedAt, std::vector<int>{failedAt + 1});
  ignored = Task<int>();  // already reported: dropping it logs nothing more
  readLater = Task<int>();
  EXPECT_EQ(capture->Texts(LogLevel::Exception).size(), 1u);
}

// The frame keeps its parameters until it is destroyed: `held` expiring means the frame is gone.
Task<void> HoldAcrossDrain(MainThreadQueue& queue, [[maybe_unused]] std::shared_ptr<int> held,
                           bool& finished) {
  co_await ResumeOn(queue);
  finished = true;
}

TEST(Task, DroppedWhileSuspendedRunsOnAndFreesItsFrameWhenFinished) {
  MainThreadQueue queue;
  auto held = std::make_shared<int>();
  const std::weak_ptr<int> frame = held;
  bool finished = false;
  HoldAcrossDrain(queue, std::move(held), finished);  // the Task is dropped at once
  EXPECT_FALSE(frame.expired());
  queue.Drain();
  EXPECT_TRUE(finished);
  EXPECT_TRUE(frame.expired());
}

TEST(Task, FinishedFrameLivesUntilTheTaskObjectGoes) {
  MainThreadQueue queue;
  auto held = std::make_shared<int>();
  const std::weak_ptr<int> frame = held;
  bool finished = false;
  {
    Task<void> task = HoldAcrossDrain(queue, std::move(held), finished);
    queue.Drain();
    EXPECT_TRUE(task.IsDone());
    EXPECT_FALSE(frame.expired());
  }
  EXPECT_TRUE(frame.expired());
}

Task<void> AwaitTwice(Task<int>& shared) { co_await shared; }

TEST(Task, SecondConcurrentAwaiterIsRefused) {
  ScopedLogCapture capture;
  MainThreadQueue queue;
  Task<int> shared = FailAfterDrain(queue, "unused");
  Task<void> first = AwaitTwice(shared);
  Task<void> second = AwaitTwice(shared);
  ASSERT_TRUE(second.IsDone());
  EXPECT_THROW(second.Result(), std::logic_error);
  queue.Drain();
  EXPECT_THROW(first.Result(), std::runtime_error);
  EXPECT_TRUE(capture->Entries().empty());
}

// Threads: where a task goes on.

struct Hops {
  std::thread::id poolThread;
  bool onWorker = false;
};

Task<std::thread::id> HopToPoolAndBack(ThreadPool& pool, MainThreadQueue& queue, Hops& hops) {
  co_await ResumeOnPool(pool);
  hops.poolThread = std::this_thread::get_id();
  hops.onWorker = pool.IsWorkerThread();
  co_await ResumeOn(queue);
  co_return std::this_thread::get_id();
}

TEST(Task, HopsToThePoolAndBackToTheMainThread) {
  MainThreadQueue queue;
  Hops hops;
  Task<std::thread::id> task;
  {
    ThreadPool pool(2);
    task = HopToPoolAndBack(pool, queue, hops);
  }  // the pool's shutdown runs the pool half, which posts the rest to the queue
  EXPECT_FALSE(task.IsDone());
  EXPECT_EQ(queue.Drain(), 1u);
  ASSERT_TRUE(task.IsDone());
  EXPECT_EQ(task.Result(), std::this_thread::get_id());
  EXPECT_TRUE(hops.onWorker);
#if VQ_THREADS
  EXPECT_NE(hops.poolThread, std::this_thread::get_id());  // without threads the caller runs the pool's work
#endif
}

Task<void> StayOnWorker(ThreadPool& pool, std::vector<std::string>& order) {
  co_await ResumeOnPool(pool);
  pool.Submit([&order] { order.push_back("queued work"); });
  co_await ResumeOnPool(pool);  // already on a worker: goes on without queueing behind it
  order.push_back("task");
}

TEST(Task, ResumeOnPoolFromAWorkerDoesNotRequeue) {
  std::vector<std::string> order;
  {
    ThreadPool pool(1);
    StayOnWorker(pool, order);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"task", "queued work"}));
}

#if VQ_THREADS  // a race between threads, which a build without them has none of

// Counts finished awaiters; the test waits on it with a generous bound instead of sleeping.
class FinishLine {
 public:
  void Cross() {
    {
      std::lock_guard lock(mutex);
      ++crossed;
    }
    changed.notify_all();
  }
  bool WaitFor(int count) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(30), [&] { return crossed >= count; });
  }

 private:
  std::mutex mutex;
  std::condition_variable changed;
  int crossed = 0;
};

Task<int> ValueOnPool(ThreadPool& pool, int value) {
  co_await ResumeOnPool(pool);
  co_return value;
}

Task<void> AddWhenDone(Task<int> inner, std::atomic<long>& sum, FinishLine& line) {
  sum += co_await inner;
  line.Cross();
}

TEST(Task, CompletionOnThePoolRacingAnAwaitOnTheMainThreadLosesNoContinuation) {
  constexpr int kIterations = 2000;
  FinishLine line;
  std::atomic<long> sum = 0;
  ThreadPool pool(2);  // last, so its workers are joined before the line they cross goes
  for (int i = 1; i <= kIterations; ++i) {
    // The inner task hops to the pool at once; the main thread awaits it right away, so the
    // pool's completion and the main thread's await meet in either order.
    Task<void> outer = AddWhenDone(ValueOnPool(pool, i), sum, line);
    ASSERT_TRUE(line.WaitFor(i)) << "continuation lost in iteration " << i;
  }  // each outer Task is dropped while its coroutine may still be finishing on a worker
  EXPECT_EQ(sum, long{kIterations} * (kIterations + 1) / 2);
}
#endif

// Delay and WhenAll on the manual clock: deterministic, no real waiting.

Task<void> WaitThenMark(Clock& clock, double seconds, MainThreadQueue* context, bool& resumed) {
  co_await Delay(clock, seconds, context);
  resumed = true;
}

TEST(Delay, ResumesAtTheFirstDrainAfterTheClockPassesTheTime) {
  ManualClock clock;
  MainThreadQueue queue;
  bool resumed = false;
  Task<void> task = WaitThenMark(clock, 1.0, &queue, resumed);

  struct Step {
    double advance;
    bool resumedAfterAdvance;
    bool resumedAfterDrain;
  };
  const std::vector<Step> steps = {
      {0.5, false, false},
      {0.4999, false, false},
      {0.0001, false, true},  // the timer fired inside Advance; the coroutine goes on in Drain
  };
  for (const auto& step : steps) {
    clock.Advance(step.advance);
    EXPECT_EQ(resumed, step.resumedAfterAdvance) << "at " << clock.Now();
    queue.Drain();
    EXPECT_EQ(resumed, step.resumedAfterDrain) << "at " << clock.Now();
  }
  EXPECT_TRUE(task.IsDone());
}

TEST(Delay, WithoutAContextResumesInsideAdvance) {
  ManualClock clock;
  bool resumed = false;
  Task<void> task = WaitThenMark(clock, 0.25, nullptr, resumed);
  clock.Advance(0.25);
  EXPECT_TRUE(resumed);
}

TEST(Delay, NonPositiveSecondsGoOnAtOnce) {
  ManualClock clock;
  MainThreadQueue queue;
  for (const double seconds : {0.0, -1.0}) {
    bool resumed = false;
    Task<void> task = WaitThenMark(clock, seconds, &queue, resumed);
    EXPECT_TRUE(resumed) << seconds;
  }
}

Task<void> Wait(Clock& clock, MainThreadQueue& queue, double seconds) {
  co_await Delay(clock, seconds, &queue);
}

Task<void> FailAfter(Clock& clock, MainThreadQueue& queue, double seconds, std::string message) {
  co_await Delay(clock, seconds, &queue);
  throw std::runtime_error(message);
}

Task<void> AwaitAll(std::vector<Task<void>> tasks, std::string& failure) {
  try {
    co_await WhenAll(std::move(tasks));
  } catch (const std::runtime_error& error) {
    failure = error.what();
  }
}

TEST(WhenAll, GoesOnOnlyWhenTheLastTaskHasFinished) {
  ManualClock clock;
  MainThreadQueue queue;
  std::vector<Task<void>> tasks;
  for (const double seconds : {0.25, 1.0, 0.5}) tasks.push_back(Wait(clock, queue, seconds));
  Task<void> all = WhenAll(std::move(tasks));

  clock.Advance(0.75);
  queue.Drain();
  EXPECT_FALSE(all.IsDone());
  clock.Advance(0.25);
  queue.Drain();
  EXPECT_TRUE(all.IsDone());
  EXPECT_TRUE(WhenAll({}).IsDone());
}

TEST(WhenAll, RethrowsTheFirstFailureAndLogsTheOthers) {
  ScopedLogCapture capture;
  ManualClock clock;
  MainThreadQueue queue;
  std::string failure;
  {
    std::vector<Task<void>> tasks;
    tasks.push_back(Wait(clock, queue, 0.1));
    tasks.push_back(FailAfter(clock, queue, 0.3, "first in order"));
    tasks.push_back(FailAfter(clock, queue, 0.2, "second in order"));
    Task<void> waiting = AwaitAll(std::move(tasks), failure);
    clock.Advance(1.0);
    queue.Drain();
    EXPECT_TRUE(waiting.IsDone());
  }
  EXPECT_EQ(failure, "first in order");
  EXPECT_EQ(capture->Texts(LogLevel::Exception), std::vector<std::string>{"second in order"});
}

}  // namespace
}  // namespace engine
