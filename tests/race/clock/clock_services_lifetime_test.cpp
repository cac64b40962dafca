/*
 * Checks that a clock service takes its listeners off the level signals when it is destroyed. Each
 * service is made by hand and injected, which adds the listeners, then dropped while both signals
 * live on; dispatching them afterwards would reach any listener that stayed.
 */
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "race/clock/player_statistic.h"
#include "race/clock/timer.h"
#include "tests/race/clock/race_clock_fixture.h"

namespace race {
namespace {

using ClockServicesLifetimeTest = testing::RaceClockTest;

// Run under ASan: a listener left behind would call into freed memory.
TEST_F(ClockServicesLifetimeTest, AClockServiceGoneBeforeTheSignalsLeavesNoListenerBehind) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<di::Injectable>()> make;
    int startedListeners;
    int endedListeners;
  };
  const Case cases[] = {
      {"Timer", [] { return std::make_unique<Timer>(); }, 0, 1},
      {"PlayerStatistic", [] { return std::make_unique<PlayerStatistic>(); }, 1, 1},
  };
  // The fixture binds both signals as singletons, so these are the same instances that InjectInto
  // gives to the service.
  const auto started = binder.GetInstance<levels::LevelStarted>();
  const auto ended = binder.GetInstance<levels::LevelEnded>();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto service = c.make();
    binder.InjectInto(*service);
    EXPECT_EQ(started->listenerCount(), c.startedListeners);
    EXPECT_EQ(ended->listenerCount(), c.endedListeners);
    service.reset();
    EXPECT_EQ(started->listenerCount(), 0);
    EXPECT_EQ(ended->listenerCount(), 0);
    LevelStarted();
    LevelEnded();
  }
}

}  // namespace
}  // namespace race
