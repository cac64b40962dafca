/*
 * Checks the route from level signals to analytics events. The fixture installs
 * GameAnalyticsInstaller over stubs for the level, the statistic and the analytics hub, and
 * running its initializer leaves a router subscribed to the signals. Each dispatch makes the
 * router read the stubs and send an event tagged "firebase", which the recording hub keeps for
 * comparison.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/analytics.h"
#include "core/di/injection_binder.h"
#include "levels/level_flow/game_analytics_event_router.h"
#include "levels/level_flow/game_analytics_installer.h"

namespace levels {
namespace {

using analytics::ParameterMap;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Equality covers the whole parameter map, so an extra or missing parameter fails a test just as a
// wrong value does.
struct SentEvent {
  std::string tag;
  std::string name;
  ParameterMap parameters;
  bool operator==(const SentEvent&) const = default;
};

struct RecordingAnalytics : analytics::IAnalytics {
  std::vector<SentEvent> sent;
  void TrackGameEventWithTag(const std::string& tag, const std::string& eventName, const ParameterMap& parameters) override {
    sent.push_back({tag, eventName, parameters});
  }
};

struct FixedLevel : ILevelProvider {
  int number = 1;
  int CurrentLevelNumber() const override { return number; }
  // Throws so that a router asking for the whole level, and not just its number, would be noticed.
  const Level& CurrentLevel() const override { throw std::logic_error("no level in this test"); }
  void MoveToNext() override { ++number; }
  void MoveTo(int levelNumber) override { number = levelNumber; }
  Level GetLevelByNumber(int) override { throw std::logic_error("no level in this test"); }
};

struct FixedStatistic : race::IPlayerStatistic {
  int attempt = 0;
  float levelTime = 0;
  bool IsFirstLevelInSession() const override { return attempt <= 1; }
  float LevelTime() const override { return levelTime; }
  int Attempt() const override { return attempt; }
};

// The game module installed over a recording hub; its start makes the router.
class GameAnalyticsEventRouterTest : public ::testing::Test {
 protected:
  GameAnalyticsEventRouterTest() {
    binder.Bind<analytics::IAnalytics>().ToValue(hub);
    binder.Bind<ILevelProvider>().ToValue(level);
    binder.Bind<race::IPlayerStatistic>().ToValue(statistic);
    // Each signal is a singleton because Dispatch fetches it from the binder again and must reach
    // the same object the router subscribed to.
    binder.Bind<LevelStarted>().ToSingleton();
    binder.Bind<LevelCompleting>().ToSingleton();
    binder.Bind<LevelFailing>().ToSingleton();
    core::ModuleInstaller& installer = module;
    // The order counts: the module adds its bindings first, the initializer is then injected from
    // the binder that holds them, and Prepare runs last.
    installer.ExecuteAfterBind(binder, commands);
    initializer = installer.LogicInitializer();
    binder.InjectInto(*initializer);
    initializer->Prepare();
  }
  template <class S>
  void Dispatch() {
    binder.GetInstance<S>()->Dispatch();
  }

  di::InjectionBinder binder;
  // Must stay below the binder it is built on; members are destroyed in reverse order, so it also
  // goes before the binder.
  di::CommandBinder commands{binder};
  std::shared_ptr<RecordingAnalytics> hub = std::make_shared<RecordingAnalytics>();
  std::shared_ptr<FixedLevel> level = std::make_shared<FixedLevel>();
  std::shared_ptr<FixedStatistic> statistic = std::make_shared<FixedStatistic>();
  GameAnalyticsInstaller module;
  std::shared_ptr<core::IModuleInitializer> initializer;
};

TEST_F(GameAnalyticsEventRouterTest, ALevelStartTellsTheLevelAndTheAttemptToFirebase) {
  EXPECT_EQ(module.Name(), "Game.Analytics");
  EXPECT_EQ(module.Priority(), core::Priority::Low);
  // Both values differ from the stubs' defaults of 1 and 0, so an event filled with defaults
  // cannot pass.
  level->number = 2;
  statistic->attempt = 4;
  Dispatch<LevelStarted>();
  EXPECT_THAT(hub->sent, ElementsAre(SentEvent{"firebase", "LevelStarted", {{"level", 2}, {"attempt", 4}}}));
}

TEST_F(GameAnalyticsEventRouterTest, ALevelEndTellsItsResultWithTheValuesOfThatMoment) {
  level->number = 5;
  statistic->attempt = 3;
  statistic->levelTime = 42.5F;
  Dispatch<LevelCompleting>();
  level->number = 6;  // as the win's own commands then do
  statistic->attempt = 4;
  statistic->levelTime = 7.25F;
  Dispatch<LevelFailing>();
  // Compared only after both dispatches: the first event must still hold 5, 3 and 42.5 although
  // the stubs have changed since, so the values are taken when the signal fires.
  EXPECT_THAT(hub->sent,
              ElementsAre(SentEvent{"firebase", "LevelEnded", {{"level", 5}, {"attempt", 3}, {"playTime", 42.5F}, {"result", "Win"}}},
                          SentEvent{"firebase", "LevelEnded", {{"level", 6}, {"attempt", 4}, {"playTime", 7.25F}, {"result", "Lose"}}}));
}

TEST_F(GameAnalyticsEventRouterTest, AnUnsubscribedRouterSendsNothingAndOneThatHasGoneIsNotCalled) {
  // This must be the router the initializer started, not a new one, or unsubscribing it would not
  // silence the events.
  auto router = binder.GetInstance<analytics::AnalyticEventsRouter>();
  router->Unsubscribe();
  Dispatch<LevelStarted>();
  EXPECT_THAT(hub->sent, IsEmpty());
  router->Subscribe();
  Dispatch<LevelStarted>();
  // Exactly one event shows that subscribing again left a single subscription, not two.
  EXPECT_EQ(hub->sent.size(), 1u);
  // The test's own pointer and the initializer are let go first, so that removing the binding can
  // end the router while the signals live on in the binder.
  router.reset();
  initializer.reset();
  binder.Unbind<analytics::AnalyticEventsRouter>();  // the last shares of the router go
  Dispatch<LevelStarted>();
  Dispatch<LevelCompleting>();
  EXPECT_EQ(hub->sent.size(), 1u);
}

}  // namespace
}  // namespace levels
