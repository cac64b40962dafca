#include "race/clock/player_statistic.h"

#include <string>

#include <gtest/gtest.h>

#include "tests/race/clock/race_clock_fixture.h"

namespace race {
namespace {

class PlayerStatisticTest : public testing::RaceClockTest {
 protected:
  IPlayerStatistic& statistic() { return *binder.GetInstance<IPlayerStatistic>(); }
};

TEST_F(PlayerStatisticTest, CountsEveryStartAndTheFirstLevelLastsUntilAnEnd) {
  struct Case {
    std::string signals;  // S: LevelStarted, E: LevelEnded
    int attempt;
    bool firstLevelInSession;
  };
  const Case cases[] = {
      {"", 0, true},     {"S", 1, true},      {"SS", 2, true},       {"SE", 1, false},   {"E", 0, false},
      {"ES", 1, false},  {"SEE", 1, false},   {"SESES", 3, false},   {"SESESE", 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("signals \"" + c.signals + "\"");
    PlayerStatistic counted;  // a fresh run each time
    binder.InjectInto(counted);
    for (const char signal : c.signals) signal == 'S' ? LevelStarted() : LevelEnded();
    EXPECT_EQ(counted.Attempt(), c.attempt);
    EXPECT_EQ(counted.IsFirstLevelInSession(), c.firstLevelInSession);
  }
}

// Wall-clock time: frames and the time scale play no part.
TEST_F(PlayerStatisticTest, LevelTimeGrowsWithTheClockDuringALevelAndIsFixedAfterItsEnd) {
  world.time().SetTimeScale(0);
  statistic();  // made before the game's first level, as the game's analytics make it
  clock.Advance(7);
  EXPECT_FLOAT_EQ(statistic().LevelTime(), 0);
  LevelStarted();
  EXPECT_FLOAT_EQ(statistic().LevelTime(), 0);
  clock.Advance(2.5);
  EXPECT_FLOAT_EQ(statistic().LevelTime(), 2.5f);
  clock.Advance(1);
  EXPECT_FLOAT_EQ(statistic().LevelTime(), 3.5f);
  LevelEnded();
  clock.Advance(10);
  EXPECT_FLOAT_EQ(statistic().LevelTime(), 3.5f);
  LevelEnded();  // a restart before the next level started
  clock.Advance(10);
  EXPECT_FLOAT_EQ(statistic().LevelTime(), 3.5f);
  LevelStarted();
  EXPECT_FLOAT_EQ(statistic().LevelTime(), 0);
  clock.Advance(0.25);
  EXPECT_FLOAT_EQ(statistic().LevelTime(), 0.25f);
}

}  // namespace
}  // namespace race
