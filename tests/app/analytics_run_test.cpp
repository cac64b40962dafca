#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_run.h"
#include "engine/log/capture.h"
#include "tests/app/analytics_files.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/loopback_http_server.h"

namespace vorpelquist {
namespace {

using testing::QueueFile;
using testing::ReadRecords;
using testing::ReceivedRecords;
using testing_support::LoopbackHttpServer;

constexpr int kLevelToShowAd = 3;  // the shipped "interstitial" text
constexpr double kCountdownSeconds = 6;  // at most, from the level's start to the ride's

// A race as the report file and the console tell it.
struct Race {
  nlohmann::json line;
  int attempt = 0;
};

// The game autoplayed headless on the manual clock, with a fresh data folder and the analytics
// clients it ships with.
class AnalyticsRunTest : public ::testing::Test {
 protected:
  std::vector<Race> Run(int races, const std::filesystem::path& resources) {
    RunOptions options;
    options.dataDir = data;
    options.resourcesDir = resources;
    options.autoplay = true;
    options.levels = races;
    options.seed = 1;
    options.report = folder.Path() / "report.jsonl";
    ::testing::internal::CaptureStdout();
    const int status = RunHeadless(options);
    const std::string console = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0) << console;

    std::vector<Race> raced;
    for (const auto& line : ReadRecords(*options.report)) raced.push_back({line});
    // The attempt is the console's: "race: level 3 (m1), won in 41.20 s, attempt 3".
    const std::regex attemptLine(R"(race: level \d+ \([^)]*\), (won|lost) in [0-9.]+ s, attempt (\d+))");
    std::size_t next = 0;
    for (std::sregex_iterator match(console.begin(), console.end(), attemptLine), end; match != end; ++match)
      if (next < raced.size()) raced[next++].attempt = std::stoi((*match)[2]);
    EXPECT_EQ(next, raced.size()) << console;
    return raced;
  }

  // The game's events of a client's queue file.
  std::vector<nlohmann::json> GameEvents(const std::string& client) const {
    std::vector<nlohmann::json> events;
    for (const auto& record : ReadRecords(QueueFile(data, client)))
      if (record.value("name", "") == "LevelStarted" || record.value("name", "") == "LevelEnded")
        events.push_back(record);
    return events;
  }

  // Every record of the run reached `collector` (after its first `refused` requests), each once
  // by id: each game event the Firebase platform tracked (it logs them), and whatever the queue
  // files still hold.
  void ExpectDelivered(const LoopbackHttpServer& collector, std::size_t refused, std::size_t races) {
    int repeats = 0;
    const auto received = ReceivedRecords(collector, refused, &repeats);
    std::multiset<std::string> firebaseEvents;
    std::set<std::string> clients;
    for (const auto& [id, arrived] : received) {
      clients.insert(arrived.client);
      if (arrived.client == "firebase" && arrived.record.value("type", "") == "event")
        firebaseEvents.insert(arrived.record.value("name", ""));
    }
    std::multiset<std::string> tracked;
    for (const auto& line : log->Texts(engine::LogLevel::Info))
      if (line.starts_with("Track event: ")) tracked.insert(line.substr(13));
    EXPECT_EQ(tracked.count("LevelEnded"), races);
    for (const char* name : {"LevelStarted", "LevelEnded"})
      EXPECT_EQ(firebaseEvents.count(name), tracked.count(name)) << name;
    EXPECT_EQ(clients, (std::set<std::string>{"appsflyer", "facebook", "firebase"}));
    for (const char* client : testing::kAnalyticsClients)
      for (const auto& left : ReadRecords(QueueFile(data, client)))
        EXPECT_TRUE(received.contains(left.at("id"))) << client << " kept a record the collector lacks: " << left;
    RecordProperty("repeatedIds", repeats);
  }

  engine::testing::TempFolder folder;
  const std::filesystem::path data = folder.Path() / "data";
  const std::filesystem::path shipped = std::filesystem::path(VQ_SOURCE_ROOT) / "resources";
  engine::ScopedLogCapture log;
};

TEST_F(AnalyticsRunTest, SixRacesAreLoggedToFirebaseInOrderAndShowAnInterstitialFromLevelThree) {
  const std::vector<Race> races = Run(6, shipped);
  ASSERT_EQ(races.size(), 6u);

  const auto events = GameEvents("firebase");
  ASSERT_EQ(events.size(), 2 * races.size());
  for (std::size_t i = 0; i < races.size(); ++i) {
    const auto& race = races[i].line;
    SCOPED_TRACE(race.dump());
    const auto& started = events[2 * i];
    const auto& ended = events[2 * i + 1];
    EXPECT_EQ(started.at("name"), "LevelStarted");
    EXPECT_EQ(started.at("params"), (nlohmann::json{{"level", race["level"]}, {"attempt", races[i].attempt}}));
    EXPECT_EQ(ended.at("name"), "LevelEnded");
    const auto& params = ended.at("params");
    EXPECT_EQ(params.at("level"), race["level"]);
    EXPECT_EQ(params.at("attempt"), races[i].attempt);
    EXPECT_EQ(params.at("result"), race["result"] == "win" ? "Win" : "Lose");
    // The level's time counts the start's countdown too, which the race's leaves out.
    ASSERT_TRUE(params.at("playTime").is_number_float());
    const double playTime = params["playTime"].get<double>();
    EXPECT_GE(playTime, race["raceSeconds"].get<double>());
    EXPECT_LT(playTime, race["raceSeconds"].get<double>() + kCountdownSeconds);

    // The level-end check asks the provider after a win from the level won, after a loss from
    // the one below it, and the shipped network always fills.
    const int level = race["level"].get<int>();
    if ((race["result"] == "win" ? level : level - 1) >= kLevelToShowAd)
      EXPECT_EQ(race["interstitial"], "Watched");
    else
      EXPECT_TRUE(race["interstitial"].is_null());
  }
  EXPECT_EQ(races.back().line["interstitial"], "Watched") << "six races reach level 3";
  for (const char* client : {"appsflyer", "facebook"}) {
    EXPECT_TRUE(GameEvents(client).empty()) << client;
    EXPECT_FALSE(ReadRecords(QueueFile(data, client)).empty()) << client << " keeps its own start";
  }
}

TEST_F(AnalyticsRunTest, EveryRecordOfARunReachesASlowLoopbackCollectorOnce) {
  // Slower than the races: uploads are still under way, and records still queued, at the quit.
  LoopbackHttpServer collector({.status = 200, .body = "{}", .delaySeconds = 0.25});
  const auto resources = folder.Path() / "resources";
  testing::CopyResourcesWithCollector(resources, collector.Url("/collect"));
  const auto races = Run(2, resources);
  ASSERT_EQ(races.size(), 2u);
  ExpectDelivered(collector, 0, races.size());
}

TEST_F(AnalyticsRunTest, ACollectorDownForTheFirstRequestsStillGetsEveryRecordOnce) {
  constexpr std::size_t kRefused = 4;  // each client's first upload and a retry
  LoopbackHttpServer collector({.status = 200, .body = "{}"});
  collector.QueueAnswers(std::vector<testing_support::CannedAnswer>(kRefused, {.status = 503}));
  const auto resources = folder.Path() / "resources";
  testing::CopyResourcesWithCollector(resources, collector.Url("/collect"));
  const auto races = Run(2, resources);
  ASSERT_EQ(races.size(), 2u);
  ASSERT_GT(collector.RequestCount(), static_cast<int>(kRefused));
  ExpectDelivered(collector, kRefused, races.size());
  EXPECT_TRUE(log->Contains("Analytics records reach " + collector.Url("/collect") + " again"));
}

}  // namespace
}  // namespace vorpelquist
