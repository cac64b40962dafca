#include "engine/loop/idle_wait.h"

#include <future>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/clock.h"
#include "engine/loop/loop.h"
#include "engine/loop/routine.h"
#include "engine/loop/thread_pool.h"

namespace engine {
namespace {

Routine EveryFrame() {
  for (;;) co_await NextFrame();
}

Routine AfterHalfASecond(bool& resumed, bool realTime) {
  if (realTime)
    co_await WaitForSecondsRealtime(0.5);
  else
    co_await WaitForSeconds(0.5);
  resumed = true;
}

// A headless loop on the manual clock, with a fake wall clock and a sleeper that moves it: each
// sleep ends at the time asked for, or earlier where the test says work arrives.
class IdleWaitTest : public testing::Test {
 protected:
  IdleWaitTest() {
    loop.SetIdleWait(IdleWait(gameClock, wallClock, pool, [this](double wallSeconds) {
      wakeTimes.push_back(wallSeconds);
      double until = wallSeconds;
      if (arrivalAt && *arrivalAt < until) {
        until = *arrivalAt;
        arrivalAt.reset();
        loop.mainThreadQueue().Post([this] { arrivedAtFrame = loop.time().frameCount(); });
      }
      wallClock.WaitUntil(until);
    }));
  }
  ~IdleWaitTest() override { finishNetworkWork.set_value(); }

  // Keeps the pool busy, as a network request does, until the test ends.
  void StartNetworkWork() {
    pool.Submit([done = finishNetworkWork.get_future().share()] { done.wait(); });
  }

  ManualClock gameClock;
  ManualClock wallClock;
  std::promise<void> finishNetworkWork;
  ThreadPool pool{1};
  Loop loop{gameClock};
  std::vector<double> wakeTimes;
  std::optional<double> arrivalAt;  // wall seconds at which the request's answer is posted
  int arrivedAtFrame = -1;
};

TEST_F(IdleWaitTest, WithNoWallTimeWorkTheLoopSimulatesAsFastAsItCan) {
  for (int i = 0; i < 600; ++i) ASSERT_TRUE(loop.Tick());
  EXPECT_TRUE(wakeTimes.empty());
  EXPECT_NEAR(gameClock.Now(), 10.0, 1e-9);  // 600 frames of 1/60 s
  EXPECT_EQ(wallClock.Now(), 0.0);
}

TEST_F(IdleWaitTest, AnIdleLoopSleepsUntilTheDeadlineAndItsClockKeepsPaceWithTheWallClock) {
  StartNetworkWork();
  wallClock.Schedule(5.0, [] {});  // the wait's time-out
  int frames = 0;
  while (wallClock.Now() < 5.0 && frames < 100) {
    ASSERT_TRUE(loop.Tick());
    ++frames;
  }
  EXPECT_EQ(frames, 16);  // 15 frames of the longest frame time, then the rest up to the deadline
  EXPECT_NEAR(wakeTimes.front(), 0.3333, 1e-6);
  EXPECT_DOUBLE_EQ(wakeTimes.back(), 5.0);
  EXPECT_NEAR(gameClock.Now(), wallClock.Now(), 1.0 / 60);  // the last frame is at least a frame long
  EXPECT_NEAR(loop.time().unscaledTime(), gameClock.Now(), 1e-4);  // no frame lost time to the delta cap
  EXPECT_NEAR(loop.time().time(), gameClock.Now(), 1e-4);
}

TEST_F(IdleWaitTest, TheAnswerArrivingWakesTheLoopAndRunsInTheNextFrame) {
  StartNetworkWork();
  wallClock.Schedule(5.0, [] {});
  arrivalAt = 0.1;
  ASSERT_TRUE(loop.Tick());
  EXPECT_NEAR(wallClock.Now(), 0.1, 1e-9);
  EXPECT_NEAR(gameClock.Now(), 0.1, 1e-9);
  EXPECT_EQ(arrivedAtFrame, 0);
}

TEST_F(IdleWaitTest, PoolWorkThatAnswersAtOnceLeavesTheFramesAsTheyWere) {
  StartNetworkWork();
  for (int i = 0; i < 60; ++i) {
    arrivalAt = wallClock.Now() + 1e-6;
    loop.Tick();
  }
  EXPECT_EQ(wakeTimes.size(), 60u);
  EXPECT_NEAR(gameClock.Now(), 1.0, 1e-9);
  EXPECT_NEAR(loop.time().unscaledTime(), 1.0, 1e-5);
}

TEST_F(IdleWaitTest, ATimerOfTheGamesClockDueFirstEndsTheSleepOnTime) {
  StartNetworkWork();
  double firedAt = -1;
  gameClock.Schedule(0.05, [&] { firedAt = gameClock.Now(); });
  ASSERT_TRUE(loop.Tick());
  EXPECT_DOUBLE_EQ(wakeTimes.at(0), 0.05);
  EXPECT_DOUBLE_EQ(firedAt, 0.05);
}

TEST_F(IdleWaitTest, FrameWorkKeepsTheLoopSimulatingWhileTheNetworkWorks) {
  StartNetworkWork();
  wallClock.Schedule(5.0, [] {});
  bool busy = true;
  loop.AddBusyProbe([&] { return busy; });
  for (int i = 0; i < 60; ++i) loop.Tick();
  EXPECT_TRUE(wakeTimes.empty());
  EXPECT_NEAR(gameClock.Now(), 1.0, 1e-9);

  busy = false;
  loop.routines().Start(this, EveryFrame());
  loop.Tick();
  EXPECT_TRUE(wakeTimes.empty()) << "a routine waiting for the next frame is frame work";
  loop.mainThreadQueue().Post([] {});
  loop.routines().StopAll(this);
  loop.Tick();
  EXPECT_TRUE(wakeTimes.empty()) << "posted work is frame work";
  loop.Tick();
  EXPECT_EQ(wakeTimes.size(), 1u);
}

// A routine that waits for a time to come (an availability poll, a retry's delay) needs no frame
// until then: the loop sleeps meanwhile and the routine still goes on once its time has come.
TEST_F(IdleWaitTest, ARoutineWaitingForTimeToComeLetsTheLoopSleepAndResumesOnTime) {
  for (const bool realTime : {false, true}) {
    SCOPED_TRACE(realTime ? "real seconds" : "game seconds");
    wakeTimes.clear();
    StartNetworkWork();
    bool resumed = false;
    const double start = gameClock.Now();
    loop.routines().Start(this, AfterHalfASecond(resumed, realTime));
    while (!resumed && gameClock.Now() < start + 2) loop.Tick();
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(wakeTimes.empty()) << "the timed wait is not frame work";
    EXPECT_GE(gameClock.Now(), start + 0.5);
    EXPECT_LT(gameClock.Now(), start + 0.5 + 0.34);  // at most one of the longest frames late
    finishNetworkWork.set_value();
    finishNetworkWork = {};
  }
}

TEST_F(IdleWaitTest, WithoutAPositiveFrameTimeTheLoopPacesAsUsualInsteadOfStandingStill) {
  StartNetworkWork();
  loop.time().SetMaximumDeltaTime(0);
  for (int i = 0; i < 60; ++i) loop.Tick();
  EXPECT_TRUE(wakeTimes.empty());
  EXPECT_NEAR(gameClock.Now(), 1.0, 1e-9);
}

TEST_F(IdleWaitTest, AProbeMayAddAnotherWhileItIsAsked) {
  int asked = 0;
  loop.AddBusyProbe([&] {
    for (int i = 0; i < 8; ++i) loop.AddBusyProbe([&] { return ++asked < 0; });
    return false;
  });
  EXPECT_FALSE(loop.HasFrameWork());
  EXPECT_FALSE(loop.HasFrameWork());
  EXPECT_EQ(asked, 8);  // the ones added while the first was asked answer from the next question
}

TEST_F(IdleWaitTest, ARemovedProbeIsNeverAskedAgainEvenWhenRemovedWhileTheProbesAreAsked) {
  int laterAsked = 0;
  Loop::HandlerId later = 0;
  const Loop::HandlerId first = loop.AddBusyProbe([&] {
    loop.RemoveBusyProbe(later);
    return false;
  });
  later = loop.AddBusyProbe([&] { return ++laterAsked > 0; });
  EXPECT_FALSE(loop.HasFrameWork());
  loop.RemoveBusyProbe(first);
  const Loop::HandlerId busy = loop.AddBusyProbe([] { return true; });
  EXPECT_TRUE(loop.HasFrameWork());
  loop.RemoveBusyProbe(busy);
  EXPECT_FALSE(loop.HasFrameWork());
  EXPECT_EQ(laterAsked, 0);
}

}  // namespace
}  // namespace engine
