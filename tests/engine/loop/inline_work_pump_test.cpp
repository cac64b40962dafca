/*
 * Checks InlineWorkPump, which joins a Loop to a ThreadPool and a wall clock. Without threads it
 * runs queued pool work and due timers on the loop's thread, after the frame's Update handlers,
 * and queued work counts as frame work so that the loop does not sleep on it. With VQ_THREADS the
 * workers run the pool's work and the loop is not held.
 */
#include "engine/loop/inline_work_pump.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/clock.h"
#include "engine/loop/idle_wait.h"
#include "engine/loop/loop.h"
#include "engine/loop/thread_pool.h"

namespace engine {
namespace {

// A headless loop on the manual clock, as the game runs it, with an idle wait that only counts.
class InlineWorkPumpTest : public testing::Test {
 protected:
  InlineWorkPumpTest() {
    loop.SetIdleWait(IdleWait(gameClock, wallClock, pool, [this](double) { ++sleeps; }));
    loop.AddPhaseHandler(FramePhase::Update, [this] { ran.push_back("update"); });
  }

  ManualClock gameClock;
  RealClock wallClock;
  ThreadPool pool{1};
  Loop loop{gameClock};
  // Optional so that a test can end the pump while the loop lives on. It comes after the loop,
  // pool and clock it is given, so it is destroyed before them.
  std::optional<InlineWorkPump> pump{std::in_place, loop, pool, wallClock};
  std::vector<std::string> ran;
  int sleeps = 0;
};

#if VQ_THREADS

TEST_F(InlineWorkPumpTest, WithThreadsTheWorkersRunThePoolsWorkAndTheLoopIsNotHeldForIt) {
  pool.Submit([] {});
  EXPECT_FALSE(pool.HasPending());
  pool.WaitIdle();
  EXPECT_FALSE(loop.HasFrameWork());
}

#else

TEST_F(InlineWorkPumpTest, PoolWorkAndDueWallTimersRunAfterTheFramesWorkAndNeverWaitIdle) {
  wallClock.Schedule(0.0, [this] {
    ran.push_back("timer");
    // Submitted while the timers fire, this still runs in the same frame, behind "pool", which was
    // queued earlier.
    pool.Submit([this] { ran.push_back("handed on by the timer"); });
  });
  wallClock.Schedule(3600.0, [this] { ran.push_back("an hour on"); });
  pool.Submit([this] { ran.push_back("pool"); });
  EXPECT_TRUE(loop.HasFrameWork()) << "queued pool work is the next frame's";
  ASSERT_TRUE(loop.Tick());
  EXPECT_EQ(ran, (std::vector<std::string>{"update", "timer", "pool", "handed on by the timer"}));
  EXPECT_FALSE(pool.IsBusy());
  ASSERT_TRUE(loop.Tick());
  EXPECT_EQ(sleeps, 0) << "an idle sleep would only have put the work off";
}

TEST_F(InlineWorkPumpTest, GoneItRunsNothingMoreAndNoLongerHoldsTheLoop) {
  pump.reset();
  pool.Submit([this] { ran.push_back("pool"); });
  EXPECT_FALSE(loop.HasFrameWork());
  ASSERT_TRUE(loop.Tick());
  EXPECT_EQ(ran, std::vector<std::string>{"update"});
  EXPECT_TRUE(pool.HasPending());
  // Without the pump the work stays queued through the Tick, and WaitIdle runs it.
  pool.WaitIdle();
  EXPECT_EQ(ran, (std::vector<std::string>{"update", "pool"}));
}

TEST(InlineWorkPump, ALoopOnARealClockHasItsTimersFiredToo) {
  RealClock frameClock;
  RealClock wallClock;
  ThreadPool pool{1};
  Loop loop{frameClock};
  InlineWorkPump pump(loop, pool, wallClock);
  std::vector<std::string> fired;
  frameClock.Schedule(0.0, [&] { fired.push_back("the loop's clock"); });
  wallClock.Schedule(0.0, [&] { fired.push_back("the wall clock"); });
  // The pump is handed just the wall clock, yet the timers of the loop's own clock fire in this
  // frame too, and first.
  loop.RunFrame();
  EXPECT_EQ(fired, (std::vector<std::string>{"the loop's clock", "the wall clock"}));
}

#endif

}  // namespace
}  // namespace engine
