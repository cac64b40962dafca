#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_run.h"
#include "engine/log/capture.h"
#include "tests/engine/platform/temp_folder.h"

namespace vorpelquist {
namespace {

// Levels in the shipped order: the two tutorials, then the main levels, each raced once when
// every race is won.
constexpr int kShippedLevels = 12;
// Seconds within which the best bot of a race worth riding finishes, before or after the player.
constexpr double kCloseSeconds = 3;

// The seconds of the first log line that starts with `prefix` and goes on with them.
std::optional<double> LoggedSeconds(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const auto& line : lines)
    if (line.starts_with(prefix)) return std::stod(line.substr(prefix.size()));
  return std::nullopt;
}

std::vector<nlohmann::json> ReadReport(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

// Whole races, headless on the manual clock, the autopilot steering.
class RaceTest : public testing::Test {
 protected:
  RunOptions Options(std::uint64_t seed, int races, const std::filesystem::path& data) const {
    RunOptions options;
    options.dataDir = data;
    options.resourcesDir = std::filesystem::path(VQ_SOURCE_ROOT) / "resources";
    options.autoplay = true;
    options.levels = races;
    options.seed = seed;
    options.report = data / "report.jsonl";
    return options;
  }

  // A remote configuration that is not set up is the only error a race run may log.
  void ExpectNoErrors(std::uint64_t seed) const {
    for (const auto& error : log->Texts(engine::LogLevel::Error))
      if (!error.starts_with("Remote config loading error") && !error.starts_with("Firebase remote configs error code"))
        ADD_FAILURE() << "seed " << seed << ": " << error;
  }

  engine::testing::TempFolder folder;
  engine::ScopedLogCapture log;
};

TEST_F(RaceTest, TheAutopilotWinsEveryShippedLevelUnderSeveralSeedsWithoutAnError) {
  // One race past the shipped set: the bots that finish behind the player are timed while its
  // result is read, and the last race of a run quits before that.
  constexpr int kRaces = kShippedLevels + 1;
  // The races alone: no interstitial between them, whose timing on a busy machine would make the
  // sample's races differ from run to run.
  const auto resources = folder.Path() / "resources";
  std::filesystem::copy(std::filesystem::path(VQ_SOURCE_ROOT) / "resources", resources,
                        std::filesystem::copy_options::recursive);
  std::ofstream(resources / "Configs" / "interstitial.txt", std::ios::trunc) << R"({"LevelToShowAd": 1000})";
  for (const std::uint64_t seed : {1u, 2u, 3u}) {
    const auto data = folder.Path() / std::to_string(seed);
    RunOptions options = Options(seed, kRaces, data);
    options.resourcesDir = resources;
    ASSERT_EQ(RunHeadless(options), 0) << "seed " << seed;
    const auto races = ReadReport(data / "report.jsonl");
    ASSERT_EQ(races.size(), static_cast<std::size_t>(kRaces)) << "seed " << seed;
    const auto infos = log->Texts(engine::LogLevel::Info);
    std::set<std::string> levels;
    for (std::size_t i = 0; i < races.size(); ++i) {
      const auto& race = races[i];
      EXPECT_EQ(race["result"], "win") << "seed " << seed << ": " << race.dump();
      EXPECT_EQ(race["place"].is_number(), true) << race.dump();
      levels.insert(race["levelId"].get<std::string>());
      // A race worth riding: some bot stays in it to the line and finishes close to the player,
      // ahead of it or behind it.
      const int bots = race["botsFinished"].get<int>() + race["botsFell"].get<int>() + race["botsRiding"].get<int>();
      if (bots == 0 || i + 1 == races.size()) continue;
      const std::string level = std::to_string(race["level"].get<int>());
      const std::optional<double> seconds =
          race["botsFinished"].get<int>() > 0
              ? LoggedSeconds(infos, "The best bot on level " + level + " beat the player by ")
              : LoggedSeconds(infos, "The best bot behind the player on level " + level + " finished ");
      ASSERT_TRUE(seconds.has_value()) << "seed " << seed << ": no bot finished near the player: " << race.dump();
      EXPECT_LE(*seconds, kCloseSeconds) << "seed " << seed << ": " << race.dump();
    }
    ExpectNoErrors(seed);
    log->Clear();
    EXPECT_EQ(levels.size(), static_cast<std::size_t>(kShippedLevels)) << "seed " << seed;
  }
}

// A player who never steers rides the first main level to its end, and a bot beats it there.
TEST_F(RaceTest, ABotBeatsAPlayerWhoDoesNotSteer) {
  const auto data = folder.Path() / "idle";
  RunOptions options = Options(1, 3, data);
  options.autoplayMode = AutoplayMode::Idle;
  ASSERT_EQ(RunHeadless(options), 0);
  const auto races = ReadReport(data / "report.jsonl");
  ASSERT_EQ(races.size(), 3u);
  EXPECT_EQ(races[2]["levelId"], "m1") << races[2].dump();
  EXPECT_EQ(races[2]["result"], "win") << races[2].dump();
  EXPECT_GT(races[2]["place"], 1) << races[2].dump();
  ExpectNoErrors(1);
}

TEST_F(RaceTest, TheSameSeedGivesTheSameRacesButForTheWallClockAndMemory) {
  std::vector<nlohmann::json> runs[2];
  for (int run = 0; run < 2; ++run) {
    const auto data = folder.Path() / std::to_string(run);
    ASSERT_EQ(RunHeadless(Options(7, 3, data)), 0);
    runs[run] = ReadReport(data / "report.jsonl");
    for (auto& race : runs[run]) {
      EXPECT_EQ(race.size(), 14u) << race.dump();
      race.erase("wallSeconds");
      race.erase("rssBytes");
    }
  }
  ASSERT_EQ(runs[0].size(), 3u);
  EXPECT_EQ(runs[0], runs[1]);
}

// Five races from a fresh install, played through the windows: the home window once, before the
// first race, the game window over every race, and each race's result window, which the race's
// report line follows.
TEST_F(RaceTest, FiveRacesFromAFreshStartRunThroughTheirWindowsAndSaveTheLevelsWon) {
  const auto data = folder.Path() / "windows";
  RunOptions options = Options(1, 5, data);
  options.dumpSaves = true;
  ASSERT_EQ(RunHeadless(options), 0);
  const auto races = ReadReport(data / "report.jsonl");
  ASSERT_EQ(races.size(), 5u);
  int wins = 0;
  std::vector<std::string> opened;
  for (std::size_t i = 0; i < races.size(); ++i) {
    const auto& race = races[i];
    const bool won = race["result"] == "win";
    wins += won;
    const auto windows = race["windows"].get<std::vector<std::string>>();
    ASSERT_FALSE(windows.empty()) << race.dump();
    EXPECT_EQ(windows.back(), won ? "LevelCompletedWindow" : "LevelFailedWindow") << race.dump();
    if (i == 0)
      EXPECT_EQ(windows, (std::vector<std::string>{"HomeWindow", "GameWindow", windows.back()})) << race.dump();
    else
      EXPECT_EQ(windows.size(), 1u) << race.dump();  // the game window stays open between races
    opened.insert(opened.end(), windows.begin(), windows.end());
  }
  EXPECT_EQ(std::count(opened.begin(), opened.end(), "HomeWindow"), 1);
  std::ifstream dump(data / "savefile.unpacked.json");
  const auto saved = nlohmann::json::parse(dump, nullptr, false);
  ASSERT_FALSE(saved.is_discarded());
  EXPECT_EQ(saved["LevelSave"]["Level"], 1 + wins);
  ExpectNoErrors(1);
}

// The last race's progress is saved in the frames just before the quit, and read back at the
// next start from the file.
TEST_F(RaceTest, ANewStartResumesAfterTheLevelsWonBeforeAQuit) {
  const auto data = folder.Path() / "resume";
  ASSERT_EQ(RunHeadless(Options(1, 2, data)), 0);
  ASSERT_EQ(RunHeadless(Options(1, 1, data)), 0);
  const auto races = ReadReport(data / "report.jsonl");
  ASSERT_EQ(races.size(), 1u);
  EXPECT_EQ(races[0]["level"], 3);
}

}  // namespace
}  // namespace vorpelquist
