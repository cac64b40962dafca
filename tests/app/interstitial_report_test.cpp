#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/autopilot.h"
#include "app/race_driver.h"
#include "app/race_report.h"
#include "engine/log/capture.h"
#include "presentation/level_end_window.h"
#include "sounds/sounds.h"
#include "tests/ads/scripted_ad_provider.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/game_boot.h"
#include "ui/ui_builder.h"

namespace vorpelquist {
namespace {

constexpr int kRaces = 4;
constexpr int kLevelToShowAd = 3;  // the shipped "interstitial" text
constexpr double kAdSeconds = 5;

// The whole game autoplayed on the manual clock with an ad provider of the test's own, whose ads
// last kAdSeconds of the clock, or never end when `lost`.
class InterstitialReportTest : public ::testing::Test {
 protected:
  // Starts the game, its driver stopping after `races` (negative: never).
  void Boot(bool lost, int races) {
    game.emplace(folder.Path() / "data");
    provider->journal = &requests;
    if (!lost)
      provider->onShow = [this](const std::string&, const ads::testing::ScriptedAdProvider::Answer& answer) {
        auto& loop = game->world.loop();
        loop.clock().Schedule(kAdSeconds, [&loop, answer] {
          loop.mainThreadQueue().Post([answer] { answer.TrySetResult(ads::AdWatchResult::Watched); });
        });
      };
    game->afterBinding = [this, races](di::InjectionBinder& binder) {
      // In place of the game's own provider, which its module has bound by now.
      binder.Bind<ads::IAdProvider>().ToValue(provider);
      report.emplace(folder.Path() / "report.jsonl");
      driver.emplace(game->world.loop(), binder, game->touchInput, races, &*report);
      autopilot.emplace(game->world.loop(), game->touchInput, game->platform, binder);
    };
    game->Start();
  }
  // Plays kRaces races to the driver's quit.
  void Run(bool lost) {
    Boot(lost, kRaces);
    ASSERT_TRUE(game->TickUntil([this] { return game->world.loop().quitRequested(); }, 100000));
    EXPECT_FALSE(driver->Stuck());
    EXPECT_TRUE(game->binder().GetInstance<sounds::ISounds>()->SoundsEnabled());  // unmuted after every ad
    autopilot.reset();
    driver.reset();
  }

  std::vector<nlohmann::json> Lines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(folder.Path() / "report.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  // Whether the race's level-end check reached the provider: after a win the level won, after a
  // loss the one below it, from kLevelToShowAd on.
  static bool Asked(const nlohmann::json& race) {
    const int level = race["level"].get<int>();
    return (race["result"] == "win" ? level : level - 1) >= kLevelToShowAd;
  }

  engine::testing::TempFolder folder;
  engine::ScopedLogCapture log;
  std::shared_ptr<ads::testing::ScriptedAdProvider> provider = std::make_shared<ads::testing::ScriptedAdProvider>();
  std::vector<std::string> requests;  // what the provider was asked, its queries and its shows
  std::optional<testing_support::GameBoot> game;
  std::optional<RaceReport> report;
  std::optional<RaceDriver> driver;
  std::optional<Autopilot> autopilot;
};

TEST_F(InterstitialReportTest, EachRaceTellsTheInterstitialThatFollowedItTheLastOneToo) {
  Run(false);
  const auto races = Lines();
  ASSERT_EQ(races.size(), static_cast<std::size_t>(kRaces));
  int asked = 0;
  for (const auto& race : races) {
    asked += Asked(race);
    EXPECT_EQ(race["interstitial"], Asked(race) ? nlohmann::json("Watched") : nlohmann::json(nullptr)) << race.dump();
  }
  EXPECT_GT(asked, 0);
  EXPECT_TRUE(Asked(races.back())) << races.back().dump();  // its line waited for the ad
  EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                          [](const std::string& request) { return request.starts_with("interstitial Level_"); }),
            asked);
}

// Every ad's result is lost: each request fails after the time-out, the sound comes back and the
// next race starts all the same.
TEST_F(InterstitialReportTest, ALostAdResultTimesOutAndTheRacesGoOn) {
  Run(true);
  const auto races = Lines();
  ASSERT_EQ(races.size(), static_cast<std::size_t>(kRaces));
  int asked = 0;
  for (const auto& race : races) {
    asked += Asked(race);
    EXPECT_TRUE(race["interstitial"].is_null()) << race.dump();
  }
  ASSERT_GT(asked, 0);
  int timeouts = 0;
  for (const auto& warning : log->Texts(engine::LogLevel::Warning))
    timeouts += warning.starts_with("No result for the ad \"Level_");
  EXPECT_EQ(timeouts, asked);
}

// The run stops while the first race's result window is up: its line is still written.
TEST_F(InterstitialReportTest, ARunCutShortStillReportsTheRaceItWasTelling) {
  Boot(false, -1);
  const auto windows = [this] { return game->binder().GetInstance<ui::UiBuilder>(); };
  ASSERT_TRUE(game->TickUntil(
      [&] {
        if (!driver || driver->RacesWon() + driver->RacesLost() == 0) return false;
        for (const auto& window : windows()->CurrentWindows())
          if (dynamic_cast<const presentation::LevelEndWindow*>(window.Get()) != nullptr) return true;
        return false;
      },
      20000));
  EXPECT_TRUE(Lines().empty());
  autopilot.reset();
  driver.reset();
  const auto races = Lines();
  ASSERT_EQ(races.size(), 1u);
  EXPECT_TRUE(races[0]["interstitial"].is_null()) << races[0].dump();
}

}  // namespace
}  // namespace vorpelquist
