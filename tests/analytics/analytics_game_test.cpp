/*
 * Plays a complete session of the booted game and checks what each analytics client recorded of
 * it. The recording clients are bound before the start, the driver and the autopilot are created
 * once the bindings exist, and the loop then runs until it asks to quit. What the clients hold is
 * read only after that, first the start-up calls and then one start and one end event for every
 * race.
 */
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "analytics/apps_flyer/apps_flyer_tracker_callbacks.h"
#include "app/autopilot.h"
#include "app/race_driver.h"
#include "engine/log/capture.h"
#include "tests/analytics/recording_clients.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/game_boot.h"

namespace analytics {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Scans the list in order and returns the first parameter with that name. A missing name throws
// std::invalid_argument and a value of another kind throws std::bad_variant_access, so either one
// fails the test.
template <class T>
T Value(const sdk::EventParameters& parameters, const std::string& name) {
  for (const auto& [key, value] : parameters)
    if (key == name) return std::get<T>(value);
  throw std::invalid_argument("no parameter " + name);
}

// The whole game booted with its three platforms over recording clients, its races played by
// the autopilot through the windows.
TEST(AnalyticsGameTest, EachAutoplayedRaceSendsOneStartAndOneEndToFirebaseOnly) {
  constexpr int kRaces = 3;
  engine::testing::TempFolder data;
  engine::ScopedLogCapture log;
  auto firebase = std::make_shared<testing::RecordingFirebase>();
  auto appsFlyer = std::make_shared<testing::RecordingAppsFlyer>();
  auto facebook = std::make_shared<testing::RecordingFacebook>();
  testing_support::GameBoot game(data.Path());
  std::optional<vorpelquist::RaceDriver> driver;
  std::optional<vorpelquist::Autopilot> autopilot;
  game.bindServices = [&](di::InjectionBinder& binder) {
    binder.Bind<sdk::IFirebaseAnalytics>().ToValue(firebase);
    binder.Bind<sdk::IAppsFlyer>().ToValue(appsFlyer);
    binder.Bind<sdk::IFacebookAppEvents>().ToValue(facebook);
  };
  game.afterBinding = [&](di::InjectionBinder& binder) {
    driver.emplace(game.world.loop(), binder, game.touchInput, kRaces, nullptr);
    autopilot.emplace(game.world.loop(), game.touchInput, game.platform, binder);
  };
  game.Start();
  // An ASSERT, because the checks below would read half a session if the loop had not asked to
  // quit within the limit.
  ASSERT_TRUE(game.TickUntil([&] { return game.world.loop().quitRequested(); }, 200'000));
  ASSERT_EQ(driver->RacesWon() + driver->RacesLost(), kRaces);

  // The start: Firebase's app open, AppsFlyer started with the shipped settings, Facebook asked.
  ASSERT_FALSE(firebase->events.empty());
  EXPECT_EQ(firebase->events.front().name, "app_open");
  EXPECT_THAT(appsFlyer->calls, ElementsAre("setIsDebug false", "initSDK placeholder-appsflyer-dev-key id0000000000",
                                            "startSDK"));
  EXPECT_NE(game.world.FindObjectOfType<AppsFlyerTrackerCallbacks>(), nullptr);
  EXPECT_TRUE(facebook->pendingInit);

  const auto started = firebase->Named("LevelStarted");
  const auto ended = firebase->Named("LevelEnded");
  ASSERT_EQ(started.size(), static_cast<std::size_t>(kRaces));
  ASSERT_EQ(ended.size(), static_cast<std::size_t>(kRaces));
  std::int64_t level = 1;
  int wins = 0;
  for (int race = 0; race < kRaces; ++race) {
    const auto& start = started[race].parameters;
    const auto& end = ended[race].parameters;
    // The attempt rises with every race but the level only after a win: Win, Lose, Win gives level
    // and attempt 1 and 1, then 2 and 2, then 2 and 3.
    EXPECT_EQ(start, (sdk::EventParameters{{"level", level}, {"attempt", std::int64_t{race + 1}}})) << "race " << race;
    EXPECT_EQ(Value<std::int64_t>(end, "level"), level);
    EXPECT_EQ(Value<std::int64_t>(end, "attempt"), race + 1);
    EXPECT_GT(Value<double>(end, "playTime"), 1.0);
    EXPECT_LT(Value<double>(end, "playTime"), vorpelquist::RaceDriver::kMaxRaceSeconds);
    const auto result = Value<std::string>(end, "result");
    EXPECT_TRUE(result == "Win" || result == "Lose") << result;
    if (result == "Win") ++level, ++wins;
  }
  EXPECT_EQ(wins, driver->RacesWon());
  // Only Firebase is tagged for the game's events.
  EXPECT_THAT(appsFlyer->events, IsEmpty());
  EXPECT_THAT(facebook->events, IsEmpty());
  EXPECT_THAT(log->Texts(engine::LogLevel::Warning), IsEmpty());
  // Both were built on the game's loop, so they go while the game still exists, in the reverse
  // order of their creation.
  autopilot.reset();
  driver.reset();
}

}  // namespace
}  // namespace analytics
