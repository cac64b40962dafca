/*
 * Checks what becomes of a suspended task when its owner, or the place it waits in, goes away. A
 * TaskScope ties the task made by the callable given to Start; destroying the scope destroys that
 * task's frame, and it is never resumed. A destroyed clock or queue instead leaves its waiting
 * tasks abandoned, together with the tasks awaiting them. Each coroutine sets a flag after its
 * wait, so the tests then advance the clock or drain the queue and look for a flag that should
 * have stayed false.
 */
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/loop/awaiters.h"
#include "engine/loop/task.h"
#include "engine/loop/task_scope.h"
#include "engine/loop/thread_pool.h"

namespace engine {
namespace {

// Coroutines take what they use as parameters; `held` expiring shows that the frame is gone.

Task<void> DelayThenMark(Clock& clock, MainThreadQueue* context, std::shared_ptr<int> held, bool& resumed) {
  // With a context the coroutine is posted to that queue when the time has passed; with null it
  // goes on directly where the timer fires.
  co_await Delay(clock, 0.5, context);
  resumed = true;
  (void)held;
}

Task<void> DrainThenMark(MainThreadQueue& queue, std::shared_ptr<int> held, bool& resumed) {
  co_await ResumeOn(queue);
  resumed = true;
  (void)held;
}

// Takes the inner task by value, so this frame owns it and both go together.
Task<void> AwaitThenMark(Task<void> inner, std::shared_ptr<int> held, bool& resumed) {
  co_await inner;
  resumed = true;
  (void)held;
}

// What an owner's task may be waiting in when the owner goes.
struct WaitCase {
  const char* name;
  std::function<Task<void>(ManualClock&, MainThreadQueue&, std::shared_ptr<int>, bool&)> start;
};

class OwnerGoesMidWait : public testing::TestWithParam<WaitCase> {};

TEST_P(OwnerGoesMidWait, TheTaskIsDestroyedAtOnceAndNeverResumed) {
  ManualClock clock;
  MainThreadQueue queue;
  auto held = std::make_shared<int>();
  const std::weak_ptr<int> frame = held;
  bool resumed = false;
  {
    TaskScope owner;
    // Moving held into the coroutine leaves the frame as the only holder, which lets the weak
    // pointer stand for the frame.
    owner.Start([&] { return GetParam().start(clock, queue, std::move(held), resumed); });
    EXPECT_FALSE(frame.expired());
  }
  EXPECT_TRUE(frame.expired());
  // Goes past the 0.5 s delay, so a timer left behind would fire now.
  clock.Advance(1.0);
  queue.Drain();
  // A second pass would run anything the first one had posted.
  queue.Drain();
  EXPECT_FALSE(resumed);
}

Task<void> Drained(MainThreadQueue& queue) { co_await ResumeOn(queue); }

Task<void> AwaitDrainedThenMark(MainThreadQueue& queue, std::shared_ptr<int> held, bool& resumed) {
  // The inner task is made once this coroutine is already running, so the outer one is still the
  // first task made under Start.
  co_await Drained(queue);
  resumed = true;
  (void)held;
}

INSTANTIATE_TEST_SUITE_P(
    TaskScope, OwnerGoesMidWait,
    testing::Values(
        WaitCase{"ParkedInAQueue",
                 [](ManualClock&, MainThreadQueue& queue, std::shared_ptr<int> held, bool& resumed) {
                   return DrainThenMark(queue, std::move(held), resumed);
                 }},
        WaitCase{"DelayPostingToAQueue",
                 [](ManualClock& clock, MainThreadQueue& queue, std::shared_ptr<int> held, bool& resumed) {
                   return DelayThenMark(clock, &queue, std::move(held), resumed);
                 }},
        WaitCase{"DelayOnTheTimerThread",
                 [](ManualClock& clock, MainThreadQueue&, std::shared_ptr<int> held, bool& resumed) {
                   // Without a queue, a surviving timer would resume the task inside Advance,
                   // before the first Drain.
                   return DelayThenMark(clock, nullptr, std::move(held), resumed);
                 }},
        WaitCase{"AwaitingAnotherTask",
                 [](ManualClock&, MainThreadQueue& queue, std::shared_ptr<int> held, bool& resumed) {
                   return AwaitDrainedThenMark(queue, std::move(held), resumed);
                 }}),
    [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

Task<void> AwaitADelayOfItsOwn(ManualClock& clock, MainThreadQueue& queue, bool& inner, bool& outer) {
  co_await DelayThenMark(clock, &queue, nullptr, inner);
  outer = true;
}

TEST(TaskScope, OnlyTheStartedTaskIsTied) {
  ManualClock clock;
  MainThreadQueue queue;
  bool before = false;
  bool inner = false;
  bool outer = false;
  // Made before the scope exists, so the scope's end must not affect it.
  Task<void> untied = DelayThenMark(clock, &queue, nullptr, before);
  {
    TaskScope owner;
    // This form of Start takes the coroutine function and its arguments in place of a callable.
    owner.Start(&AwaitADelayOfItsOwn, clock, queue, inner, outer);
  }
  // Exactly the delay's length, so the timers of both the untied task and the inner one fire and
  // post to the queue.
  clock.Advance(0.5);
  queue.Drain();
  EXPECT_TRUE(before);
  EXPECT_TRUE(inner);   // made by the tied task: it ran on
  EXPECT_FALSE(outer);  // tied: never resumed once its owner was gone
}

TEST(TaskScope, ACallableMakingAnotherTaskFirstIsRefused) {
  ManualClock clock;
  MainThreadQueue queue;
  bool inner = false;
  bool outer = false;
  TaskScope owner;
  // The argument is evaluated first, so the delay task is made before the task that the callable
  // returns. Start throws rather than tying the wrong one.
  EXPECT_THROW(owner.Start([&] { return AwaitThenMark(DelayThenMark(clock, &queue, nullptr, inner), nullptr, outer); }),
               std::logic_error);
}

TEST(TaskScope, TheOwnerMayGoFromInsideItsOwnTask) {
  MainThreadQueue queue;
  auto owner = std::make_unique<TaskScope>();
  std::vector<std::string> steps;
  // Captures nothing and takes everything as parameters, so the frame does not depend on the
  // lambda object.
  auto body = [](MainThreadQueue& queue, std::unique_ptr<TaskScope>& owner,
                 std::vector<std::string>& steps) -> Task<void> {
    // Lets Start return first, so that the owner is destroyed from a drain and not from within its
    // own Start call.
    co_await ResumeOn(queue);
    owner.reset();  // the running task itself goes on to its next wait
    steps.push_back("after the owner went");
    co_await ResumeOn(queue);
    steps.push_back("never");
  };
  Task<void> task = owner->Start([&] { return body(queue, owner, steps); });
  queue.Drain();
  // The first drain ran the task up to its second wait. This one finds that wait queued but must
  // not resume it.
  queue.Drain();
  EXPECT_EQ(steps, std::vector<std::string>{"after the owner went"});
  EXPECT_FALSE(task.IsDone());
  EXPECT_TRUE(task.IsAbandoned());
}

Task<void> ViaPoolThenMark(ThreadPool& pool, MainThreadQueue& queue, std::shared_ptr<int> held, bool& resumed) {
  co_await ResumeOnPool(pool);
  co_await ResumeOn(queue);
  resumed = true;
  (void)held;
}

TEST(TaskScope, AnOwnerGoingWhileItsTaskIsOnThePoolNeverSeesItBackOnTheMainThread) {
  ThreadPool pool(2);
  MainThreadQueue queue;
  // The scope's end races the pool, so many rounds are run to meet the task in different places.
  for (int i = 0; i < 300; ++i) {
    auto held = std::make_shared<int>();
    const std::weak_ptr<int> frame = held;
    bool resumed = false;
    {
      TaskScope owner;
      owner.Start([&] { return ViaPoolThenMark(pool, queue, std::move(held), resumed); });
    }  // the task is queued on the pool, running there, or parked in the queue
    // The pool must finish first, since its half of the task is what posts to the queue. Draining
    // earlier could miss a late post.
    pool.WaitIdle();
    queue.Drain();
    ASSERT_FALSE(resumed) << "iteration " << i;
    ASSERT_TRUE(frame.expired()) << "iteration " << i;
  }
}

// Where a task can wait that may go away before resuming it.
struct PlaceCase {
  const char* name;
  bool clock;  // a timer of a clock; else a main-thread queue
};

class WaitPlaceGoes : public testing::TestWithParam<PlaceCase> {};

TEST_P(WaitPlaceGoes, ItsTasksAndTheirAwaitersAreDestroyedNeverResumed) {
  ScopedLogCapture capture;
  auto held = std::make_shared<int>();
  const std::weak_ptr<int> frame = held;
  bool innerResumed = false;
  bool outerResumed = false;
  // Declared outside the block so that the task outlives the clock and the queue it depends on.
  Task<void> outer;
  {
    ManualClock clock;
    MainThreadQueue queue;
    Task<void> inner = GetParam().clock ? DelayThenMark(clock, nullptr, nullptr, innerResumed)
                                        : DrainThenMark(queue, nullptr, innerResumed);
    // The outer task owns the inner one, which waits in the clock or the queue. Abandonment has to
    // travel from there to the outer task.
    outer = AwaitThenMark(std::move(inner), std::move(held), outerResumed);
  }
  EXPECT_TRUE(outer.IsAbandoned());
  EXPECT_FALSE(innerResumed);
  EXPECT_FALSE(outerResumed);
  EXPECT_FALSE(frame.expired());  // the Task object still holds the outer frame
  outer = Task<void>();
  EXPECT_TRUE(frame.expired());
  // Being abandoned is not a failure, so nothing is logged even when the task is dropped without
  // being read.
  EXPECT_TRUE(capture->Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(AbandonedTask, WaitPlaceGoes,
                         testing::Values(PlaceCase{"ClockTimer", true}, PlaceCase{"MainThreadQueue", false}),
                         [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

// Takes the task by reference, because the test keeps it and has already examined it.
Task<std::string> AwaitFailure(Task<int>& inner) {
  try {
    co_await inner;
  } catch (const std::logic_error& error) {
    co_return error.what();
  }
  co_return "no failure";
}

Task<int> ValueAfterDrain(MainThreadQueue& queue) {
  co_await ResumeOn(queue);
  co_return 1;
}

TEST(AbandonedTask, AwaitingOrReadingItLaterThrows) {
  // Filled inside the block and read after it, when the queue that should have resumed the task is
  // gone.
  std::optional<Task<int>> kept;
  {
    MainThreadQueue queue;
    kept = ValueAfterDrain(queue);
  }
  ASSERT_TRUE(kept->IsAbandoned());
  EXPECT_FALSE(kept->IsDone());
  EXPECT_THROW(kept->Result(), std::logic_error);
  Task<std::string> late = AwaitFailure(*kept);
  // Awaiting an abandoned task throws at once instead of suspending. No queue is left to resume
  // this coroutine, so a suspension would leave it unfinished for good.
  ASSERT_TRUE(late.IsDone());
  EXPECT_NE(late.Result().find("abandoned"), std::string::npos);
}

}  // namespace
}  // namespace engine
