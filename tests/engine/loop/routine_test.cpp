/*
 * Checks routines, coroutines that a scheduler inside the loop resumes at fixed points of a frame.
 * Start runs a routine up to its first wait, and each later step happens while the loop runs a
 * frame on a manual clock, so the frame of every resumption is exact. Routines belong to an owner
 * address, by which they can be counted or stopped together. Shared pointers passed as parameters
 * live in the coroutine frame, so their use counts show when a frame is destroyed.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/loop/awaiters.h"
#include "engine/loop/clock.h"
#include "engine/loop/coroutine.h"
#include "engine/loop/loop.h"

namespace engine {
namespace {

// The scheduler alone resumes a routine: whatever another party would resume must not compile.
static_assert(RoutineAwaitable<decltype(NextFrame())>);
static_assert(RoutineAwaitable<decltype(WaitUntil([] { return true; }))>);
// A routine may wait for another routine, which is what the nesting tests rely on.
static_assert(RoutineAwaitable<Routine>);
static_assert(!RoutineAwaitable<ResumeOn>);
static_assert(!RoutineAwaitable<ResumeOnPool>);
static_assert(!RoutineAwaitable<Delay>);
static_assert(!RoutineAwaitable<Task<void>>);
// The reference form is checked as well, so that awaiting a named task is refused like awaiting a
// temporary.
static_assert(!RoutineAwaitable<Task<int>&>);
// This type has the complete awaiter interface and never suspends, yet it is refused, so having
// that interface is not enough.
static_assert(!RoutineAwaitable<coro::suspend_never>);

// Routines driven by a bare loop; the owner is any address.
class RoutineTest : public testing::Test {
 protected:
  // The owner serves as a key: the same address is given to CountOwnedBy and StopAll.
  RoutineHandle Start(Routine routine) { return loop.routines().Start(&owner, std::move(routine)); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) loop.Tick();
  }
  int Frame() const { return loop.time().frameCount(); }

  // Declared before the loop, which is built from it. Members are constructed in this order and
  // destroyed in reverse, so the clock outlives the loop.
  ManualClock clock;
  Loop loop{clock};
  int owner = 0;
  std::vector<std::string> events;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartUpToTheFirstWait) {
  // The lambda is kept in a variable because a coroutine reads captures from the lambda object,
  // not from its own frame. Writing it as a temporary in the Start call would leave later steps
  // with a dangling object.
  auto routine = [this]() -> Routine {
    events.push_back("first");
    co_await NextFrame();
    events.push_back("second");
  };
  const auto handle = Start(routine());
  EXPECT_EQ(events, std::vector<std::string>{"first"});
  EXPECT_TRUE(loop.routines().IsRunning(handle));
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
  EXPECT_FALSE(loop.routines().IsRunning(handle));
}

TEST_F(RoutineTest, RoutineEndingInItsFirstStepLeavesNoHandle) {
  auto routine = [this]() -> Routine {
    events.push_back("ran");
    co_return;
  };
  // The handle of a routine that has already ended tests as false, and the owner has nothing left
  // to count.
  EXPECT_FALSE(Start(routine()));
  EXPECT_EQ(loop.routines().CountOwnedBy(&owner), 0);
}

TEST_F(RoutineTest, WaitsResumeInTheFirstFrameTheyAreSatisfied) {
  struct Case {
    const char* name;
    // Receives the result by reference and the loop as a parameter, so one list of cases can be
    // used with a fresh loop for each.
    std::function<Routine(int& resumedAt, const Loop& loop)> make;
    int expectedFrame;  // frame count seen when it resumed; started before frame 0
  };
  auto op = std::make_shared<AsyncOperation>();
  bool flag = false;
  const std::vector<Case> cases = {
      {"next frame", [](int& at, const Loop& l) -> Routine { co_await NextFrame(); at = l.time().frameCount(); }, 0},
      // 1/60 s frames: 0.1 s of game time has passed at the start of frame 6 (frame count 5).
      {"game seconds", [](int& at, const Loop& l) -> Routine { co_await WaitForSeconds(0.1); at = l.time().frameCount(); }, 5},
      {"real seconds", [](int& at, const Loop& l) -> Routine { co_await WaitForSecondsRealtime(0.1); at = l.time().frameCount(); }, 5},
      {"until", [&flag](int& at, const Loop& l) -> Routine { co_await WaitUntil([&flag] { return flag; }); at = l.time().frameCount(); }, 2},
      {"operation", [op](int& at, const Loop& l) -> Routine { co_await WaitFor(op); at = l.time().frameCount(); }, 2},
      {"no operation", [](int& at, const Loop& l) -> Routine { co_await WaitFor(nullptr); at = l.time().frameCount(); }, 0},
      {"zero seconds", [](int& at, const Loop& l) -> Routine { co_await WaitForSeconds(0); at = l.time().frameCount(); }, 0},
  };
  for (const auto& c : cases) {
    // A new clock and loop make every case start at frame count 0.
    ManualClock caseClock;
    Loop caseLoop(caseClock);
    flag = false;
    *op = AsyncOperation();
    // -1 means not resumed yet. It ends the frame loop early on success and shows up as the result
    // if ten frames pass without a resumption.
    int resumedAt = -1;
    caseLoop.routines().Start(&owner, c.make(resumedAt, caseLoop));
    for (int frame = 0; frame < 10 && resumedAt < 0; ++frame) {
      caseLoop.Tick();
      // The count has already moved on when Tick returns. After two ticks it reads 2, so the flag
      // and the operation are set just before the third tick, whose routines see 2 as expected.
      if (caseLoop.time().frameCount() == 2) {
        flag = true;
        op->Complete();
      }
    }
    EXPECT_EQ(resumedAt, c.expectedFrame) << c.name;
  }
}

TEST_F(RoutineTest, RealTimeWaitIgnoresTimeScaleZeroAndFiresInTheFirstFrameAfterItsTime) {
  loop.time().SetTimeScale(0);
  int resumedAt = -1;
  double resumedClock = 0;
  auto routine = [&]() -> Routine {
    co_await WaitForSecondsRealtime(0.5);
    resumedAt = Frame();
    resumedClock = clock.Now();
  };
  Start(routine());
  // Runs alongside as a control. Its 0.01 s is less than one 1/60 s frame, so it would resume in
  // the first frame if game time moved at all.
  auto gameWait = [&]() -> Routine {
    co_await WaitForSeconds(0.01);
    events.push_back("game time moved");
  };
  Start(gameWait());
  Frames(40);
  // Frames run at 1/60 s steps: the 30th frame starts at exactly 0.5 s.
  EXPECT_EQ(resumedAt, 29);
  // Summing steps of 1/60 s is not exact in floating point, hence the tolerance.
  EXPECT_NEAR(resumedClock, 0.5, 1e-9);
  EXPECT_TRUE(events.empty());
}

TEST_F(RoutineTest, PhysicsStepWaitResumesRightAfterTheNextStep) {
  std::vector<std::string> order;
  loop.AddPhaseHandler(FramePhase::PhysicsStep, [&] { order.push_back("step"); });
  loop.AddPhaseHandler(FramePhase::Update, [&] { order.push_back("update"); });
  auto routine = [&]() -> Routine {
    for (int i = 0; i < 2; ++i) {
      co_await WaitForPhysicsStep();
      order.push_back("after step");
    }
  };
  Start(routine());
  // The clock is moved by hand and followed by RunFrame so that this single frame covers 0.04 s.
  clock.Advance(0.04);  // two steps in one frame
  loop.RunFrame();
  // The second wait begins between the two steps and must be satisfied by the second one in the
  // same frame, before Update runs once.
  EXPECT_EQ(order, (std::vector<std::string>{"step", "after step", "step", "after step", "update"}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  auto inner = [this]() -> Routine {
    events.push_back("inner 1");
    co_await NextFrame();
    events.push_back("inner 2");
  };
  auto outer = [&]() -> Routine {
    events.push_back("outer 1");
    // The inner routine's first step runs right here without a frame passing, so "inner 1" is
    // recorded before Start returns.
    co_await inner();
    events.push_back("outer 2");
  };
  Start(outer());
  EXPECT_EQ(events, (std::vector<std::string>{"outer 1", "inner 1"}));
  Frames(1);
  // When the inner routine ends, the outer one goes on in that same frame.
  EXPECT_EQ(events, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 2"}));
}

TEST_F(RoutineTest, StoppedRoutinesNeverResumeAndReleaseTheirLocals) {
  auto token = std::make_shared<int>(0);
  auto routine = [this](std::shared_ptr<int> held) -> Routine {
    co_await NextFrame();
    events.push_back("resumed");
    (void)held;
  };
  const auto one = Start(routine(token));
  Start(routine(token));
  // One count is the test's own and one belongs to each of the two suspended frames. Stopping one
  // routine drops it to 2 at once, and stopping the owner's rest drops it to 1, without waiting
  // for a frame.
  EXPECT_EQ(token.use_count(), 3);
  loop.routines().Stop(one);
  EXPECT_EQ(token.use_count(), 2);
  loop.routines().StopAll(&owner);
  EXPECT_EQ(token.use_count(), 1);
  Frames(3);
  EXPECT_TRUE(events.empty());
}

TEST_F(RoutineTest, RoutineStoppingItselfEndsAtItsNextWait) {
  RoutineHandle self;
  auto routine = [&]() -> Routine {
    // Start returns the handle only after the first step, so the routine waits here until self has
    // been assigned.
    co_await NextFrame();
    // The frame cannot be destroyed while its own code is running. The stop takes effect at the
    // next co_await, so the line after it still executes.
    loop.routines().Stop(self);
    events.push_back("still running until the wait");
    co_await NextFrame();
    events.push_back("never");
  };
  self = Start(routine());
  Frames(3);
  EXPECT_EQ(events, std::vector<std::string>{"still running until the wait"});
  EXPECT_FALSE(loop.routines().IsRunning(self));
}

TEST_F(RoutineTest, ExceptionIsLoggedAndEndsTheWholeRoutine) {
  ScopedLogCapture capture;
  auto inner = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("inner failed");
  };
  auto outer = [&]() -> Routine {
    // The exception is rethrown here, and since the outer routine does not catch it, both end and
    // it is logged once.
    co_await inner();
    events.push_back("outer went on");
  };
  const auto handle = Start(outer());
  Frames(2);
  EXPECT_EQ(capture->Texts(LogLevel::Exception), std::vector<std::string>{"inner failed"});
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(loop.routines().IsRunning(handle));
}

TEST_F(RoutineTest, ThrowingWaitUntilConditionEndsOnlyItsOwnRoutine) {
  ScopedLogCapture capture;
  auto token = std::make_shared<int>(0);
  auto failing = [this](std::shared_ptr<int> held) -> Routine {
    co_await WaitUntil([] () -> bool { throw std::runtime_error("condition failed"); });
    events.push_back("failing went on");
    (void)held;
  };
  // Started after the failing routine, so it would miss a tick if the exception broke off the
  // scheduler's pass over the routines.
  auto counting = [this]() -> Routine {
    for (;;) {
      co_await NextFrame();
      events.push_back("tick");
    }
  };
  const auto failed = Start(failing(token));
  const auto after = Start(counting());
  EXPECT_NO_THROW(Frames(2));
  EXPECT_EQ(events, (std::vector<std::string>{"tick", "tick"}));
  EXPECT_EQ(capture->Texts(LogLevel::Exception), std::vector<std::string>{"condition failed"});
  EXPECT_FALSE(loop.routines().IsRunning(failed));
  EXPECT_TRUE(loop.routines().IsRunning(after));
  EXPECT_EQ(token.use_count(), 1);  // its frame is gone
}

TEST_F(RoutineTest, ConditionThatStopsItsOwnRoutineDoesNotResumeIt) {
  RoutineHandle self;
  auto routine = [&]() -> Routine {
    co_await WaitUntil([&] {
      // The condition stops its routine and then reports true. The scheduler has to notice the
      // stop after the call, because the true result alone would resume the routine.
      loop.routines().Stop(self);
      return true;
    });
    events.push_back("resumed after being stopped");
  };
  self = Start(routine());
  Frames(2);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(loop.routines().IsRunning(self));
}

// Stops another routine from its destructor: a routine local that cleans up after itself.
struct StopsOnDestruction {
  RoutineScheduler* scheduler;
  // Points at the handle's slot rather than holding a handle, because the other routine has not
  // been started when the guard is made.
  RoutineHandle* other;
  // Passing the guard to a coroutine copies it into the frame, so the caller's object runs this
  // too. At that moment the slot still holds an empty handle, which Stop has to accept.
  ~StopsOnDestruction() { scheduler->Stop(*other); }
};

TEST(RoutineSchedulerTeardown, LocalsThatStopOtherRoutinesAreSafeWhileTheSchedulerGoes) {
  auto token = std::make_shared<int>(0);
  // Outside the block, because the guards read these slots while the loop is being destroyed.
  RoutineHandle handles[3];
  {
    ManualClock clock;
    Loop loop(clock);
    // Captures nothing, so its frames do not depend on the lambda object, which is destroyed
    // before the loop.
    auto stopper = [](StopsOnDestruction guard) -> Routine {
      co_await NextFrame();
      (void)guard;
    };
    auto holder = [](std::shared_ptr<int> held) -> Routine {
      co_await NextFrame();
      (void)held;
    };
    int owner = 0;
    // Each stopper stops the routine after it, so entries finish ahead of the destructor's walk.
    handles[0] = loop.routines().Start(&owner, stopper({&loop.routines(), &handles[1]}));
    handles[1] = loop.routines().Start(&owner, stopper({&loop.routines(), &handles[2]}));
    handles[2] = loop.routines().Start(&owner, holder(token));
    EXPECT_EQ(token.use_count(), 2);
  }
  // All three frames are gone after the teardown, although stops arrived in the middle of it.
  EXPECT_EQ(token.use_count(), 1);
}

TEST_F(RoutineTest, RoutineStartedFromARoutineWaitsForALaterFrame) {
  auto child = [this]() -> Routine {
    co_await NextFrame();
    events.push_back("child at " + std::to_string(Frame()));
  };
  auto parent = [&]() -> Routine {
    co_await NextFrame();
    // The child's first step runs inside this call, during frame 0. Its NextFrame must then mean
    // frame 1 and not a later point of the pass that is resuming the parent.
    Start(child());
    events.push_back("parent at " + std::to_string(Frame()));
  };
  Start(parent());
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"parent at 0", "child at 1"}));
}

}  // namespace
}  // namespace engine
