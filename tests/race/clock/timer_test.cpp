#include "race/clock/timer.h"

#include <memory>

#include <gtest/gtest.h>

#include "tests/race/clock/race_clock_fixture.h"

namespace race {
namespace {

class TimerTest : public testing::RaceClockTest {
 protected:
  ITimer& timer() { return *binder.GetInstance<ITimer>(); }
};

// The count is game time: it follows the time scale, whatever the clock does.
TEST_F(TimerTest, CountsWholeSecondsOfGameTimeFromInit) {
  struct Case {
    float timeScale;
    double clockSeconds;
    int seconds;
  };
  const Case cases[] = {
      {1, 59.9, 59},
      {1, 0.95, 0},
      {0.5f, 59.9, 29},
      {2, 29.9, 59},
      {0, 59.9, 0},  // the game paused by its time scale
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "time scale " << c.timeScale << ", " << c.clockSeconds << " s");
    world.time().SetTimeScale(1);
    Pass(12.3);  // the ride starts well after the game did
    world.time().SetTimeScale(c.timeScale);
    timer().Init();
    EXPECT_TRUE(timer().IsCountingTime());
    EXPECT_EQ(timer().Seconds(), 0);
    Pass(c.clockSeconds);
    EXPECT_EQ(timer().Seconds(), c.seconds);
    LevelEnded();
  }
}

TEST_F(TimerTest, IsIdleAtZeroUntilTheFirstInitEvenWhenALevelEnds) {
  Pass(5);
  EXPECT_FALSE(timer().IsCountingTime());
  EXPECT_EQ(timer().Seconds(), 0);
  LevelEnded();  // a restart before any ride started
  Pass(5);
  EXPECT_FALSE(timer().IsCountingTime());
  EXPECT_EQ(timer().Seconds(), 0);
}

TEST_F(TimerTest, LevelEndedStopsTheCountAtItsFinalValue) {
  timer().Init();
  Pass(42.5);
  LevelEnded();
  EXPECT_FALSE(timer().IsCountingTime());
  EXPECT_EQ(timer().Seconds(), 42);
  Pass(100);
  EXPECT_EQ(timer().Seconds(), 42);
  LevelEnded();  // the level after it restarted before its ride
  Pass(10);
  EXPECT_EQ(timer().Seconds(), 42);
}

TEST_F(TimerTest, ANewInitStartsANewCount) {
  timer().Init();
  Pass(10);
  LevelEnded();
  Pass(5);
  timer().Init();
  EXPECT_TRUE(timer().IsCountingTime());
  EXPECT_EQ(timer().Seconds(), 0);
  Pass(3.5);
  EXPECT_EQ(timer().Seconds(), 3);
  timer().Init();  // a count may also be restarted while it runs
  Pass(1.5);
  EXPECT_EQ(timer().Seconds(), 1);
}

}  // namespace
}  // namespace race
