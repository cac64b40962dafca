#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/headless_run.h"
#include "engine/log/capture.h"
#include "saves/format/save_packer.h"
#include "saves/format/save_secrets.h"
#include "tests/engine/platform/lock_holder.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/loopback_http_server.h"

namespace vorpelquist {
namespace {

using testing_support::LoopbackHttpServer;

// The whole game booted in-process, headless on the manual clock, until GameSceneLoaded.
class BootTest : public testing::Test {
 protected:
  BootTest() {
    options.frames = 50'000'000;  // a bound only: the run ends at the signal
    options.exitOn = "GameSceneLoaded";
    options.dataDir = folder.Path();
    options.resourcesDir = std::filesystem::path(VQ_SOURCE_ROOT) / "resources";
  }

  engine::testing::TempFolder folder;
  RunOptions options;
  engine::ScopedLogCapture log;
};

TEST_F(BootTest, RemoteValuesArrivingInWallTimeAreUsedThoughTheGameRunsFaster) {
  // A second of network delay is thousands of manual-clock frames; the wait is in wall time.
  LoopbackHttpServer server({.status = 200, .body = R"({"interstitial": "{\"LevelToShowAd\": 9}"})", .delaySeconds = 1.0});
  options.remoteConfigUrl = server.Url("/config");
  EXPECT_EQ(RunHeadless(options), 0);
  EXPECT_TRUE(log->Contains("Level: 9"));
  EXPECT_FALSE(log->Contains("Configs fetching timeout reached."));
}

TEST_F(BootTest, WhileOnlyTheNetworkIsAwaitedTheRunSleepsAndItsClockKeepsToTheWallClock) {
  LoopbackHttpServer server({.status = 200, .body = "{}", .delaySeconds = 1.0});
  options.remoteConfigUrl = server.Url("/config");
  testing::internal::CaptureStdout();
  const int status = RunHeadless(options);
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_EQ(status, 0);
  std::smatch ran;
  ASSERT_TRUE(std::regex_search(printed, ran, std::regex(R"(ran (\d+) frames: ([0-9.]+) simulated seconds in ([0-9.]+) wall)")))
      << printed;
  EXPECT_LT(std::stoi(ran[1]), 100);  // the start's frames, not one per spin of the wait
  const double simulated = std::stod(ran[2]), wall = std::stod(ran[3]);
  EXPECT_GE(simulated, 1.0);
  EXPECT_LT(simulated, wall + 1.0);
}

TEST_F(BootTest, ARemoteValueThatIsNotJsonFallsBackToTheLocalText) {
  LoopbackHttpServer server({.status = 200, .body = R"({"wallet_defaults": "{\"currencies\": "})"});
  options.remoteConfigUrl = server.Url("/config");
  EXPECT_EQ(RunHeadless(options), 0);
  int primaryErrors = 0;
  for (const auto& text : log->Texts(engine::LogLevel::Error)) {
    primaryErrors += text.starts_with("Exception while applying primary config values for key wallet_defaults, mc: False:\r\n");
    EXPECT_EQ(text.find("secondary (!!!)"), std::string::npos) << text;
  }
  EXPECT_EQ(primaryErrors, 1);
}

TEST_F(BootTest, ARemoteThatNeverAnswersHoldsTheStartOnlyForTheWait) {
  LoopbackHttpServer silent({.status = 200, .body = "{}", .delaySeconds = 60.0});
  options.remoteConfigUrl = silent.Url("/config");
  options.remoteConfigWaitSeconds = 0.5;
  EXPECT_EQ(RunHeadless(options), 0);
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning), std::vector<std::string>{"Configs fetching timeout reached."});
  EXPECT_TRUE(log->Contains("Level: 3"));  // the local text
}

TEST_F(BootTest, ASecondCopyOnTheSameDataFolderLeavesItAloneUntilTheFirstHasGone) {
  engine::testing::LockHolder running(folder.Path());
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunHeadless(options), 1);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("the game is already running with the data folder \"" + folder.Path().string() + "\""),
            std::string::npos)
      << said;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);  // the lock file only
  running.Kill();
  EXPECT_EQ(RunHeadless(options), 0);
  EXPECT_TRUE(std::filesystem::exists(folder / "vorpelquist.log"));
}

TEST_F(BootTest, AStartThatCannotGoOnEndsTheRunWithStatusOneAndOneReason) {
  struct Case {
    const char* removed;  // from a copy of the shipped resources
    std::string reason;   // the run's own last line
    std::string error;    // the start of the log's error that says why
  };
  const Case cases[] = {
      // The saves module fails its checks and nothing installs.
      {"Settings/SerializationVersion.json", "the modules failed their checks, so nothing was installed and the game cannot start",
       "<color=red>Some modules wasn't set up correctly, please read next messages and fix them:</color>"},
      // The configuration stops the game before its game scene.
      {"Configs/levels_order.txt", "the game quit before it had started",
       "The game cannot start: config \"levels_order\" has no usable value"},
  };
  for (const auto& c : cases) {
    engine::testing::TempFolder resources, data;
    std::filesystem::copy(VQ_SOURCE_ROOT "/resources", resources.Path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(resources / c.removed);
    options.resourcesDir = resources.Path();
    options.dataDir = data.Path();
    options.exitOn.reset();
    options.frames = -1;  // unbounded: a run that cannot start must still end
    log->Clear();
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunHeadless(options), 1) << c.removed;
    const std::string said = testing::internal::GetCapturedStderr();  // the console log, then the run's own line
    const std::string reason = "vorpelquist: " + c.reason + "; see the errors above\n";
    EXPECT_TRUE(said.ends_with(reason)) << said;
    EXPECT_EQ(said.find("vorpelquist:"), said.size() - reason.size()) << said;
    const auto errors = log->Texts(engine::LogLevel::Error);
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(), [&](const auto& text) { return text.starts_with(c.error); }), 1)
        << c.removed;
  }
}

using Bytes = std::vector<std::uint8_t>;

// A save of this build's key, packed as the game packs it.
Bytes PackedSave() {
  const nlohmann::ordered_json document = {{"header", {{"saveDate", {{"$date", 1'780'000'000'000}}}, {"serializationVersion", 8}}},
                                           {"LevelSave", {{"Level", 4}}}};
  return saves::SavePacker(saves::BuildSaveSecrets()).Pack(document);
}

Bytes Utf16Le(const std::string& ascii) {
  Bytes bytes;
  for (const char c : ascii) bytes.insert(bytes.end(), {static_cast<std::uint8_t>(c), 0});
  return bytes;
}

struct BadSave {
  const char* name;
  Bytes bytes;
  std::string error;  // what reading it reports, after "Error while processing save by LocalSaveWorker: "
};

// What the text reader says of bytes that are neither an encrypted save nor JSON text; the rest
// depends on the bytes.
constexpr const char* kNotText = "[json.exception.parse_error.101] parse error at line ";

TEST_F(BootTest, AnUnusableSaveIsReportedAndTheGameStartsAfresh) {
  Bytes truncated = PackedSave();
  truncated.resize(truncated.size() - 7);
  Bytes corruptLastBlock = PackedSave();
  corruptLastBlock.back() ^= 0x5a;
  const BadSave cases[] = {
      {"truncated", truncated, kNotText},
      {"zeros", Bytes(64, 0), kNotText},
      {"corrupt last block", corruptLastBlock, kNotText},
      {"text with a component of the wrong shape",
       Utf16Le(R"({"header": {"saveDate": "2026-12-01T10:00:00Z", "serializationVersion": 8}, "LevelSave": {"Level": "four"}})"),
       R"(LevelSave.Level: expected integer, found string "four")"},
  };
  for (const auto& c : cases) {
    log->Clear();
    std::ofstream(folder / "save.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    EXPECT_EQ(RunHeadless(options), 0) << c.name;  // 0: the game scene was reached
    // Both sources read the one file.
    const auto error = ::testing::StartsWith("Error while processing save by LocalSaveWorker: " + c.error);
    EXPECT_THAT(log->Texts(engine::LogLevel::Error), ::testing::IsSupersetOf({error, error})) << c.name;
    EXPECT_THAT(log->Texts(engine::LogLevel::Warning),
                ::testing::Contains("Can not decrypt save. May be, raw data is a text string"))
        << c.name;
  }
}

}  // namespace
}  // namespace vorpelquist
