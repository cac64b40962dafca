#include <filesystem>

#include <gtest/gtest.h>

#include "app/headless_run.h"
#include "engine/log/capture.h"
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

}  // namespace
}  // namespace vorpelquist
