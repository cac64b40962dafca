#include "app/ad_closer.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "app/game_session.h"
#include "engine/log/capture.h"
#include "engine/platform/platform.h"
#include "sdk/ads/ad_mediation_settings.h"
#include "sdk/ads/ad_overlay.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/sdk/ads/mediation_recorder.h"

namespace vorpelquist {
namespace {

struct CloseCase {
  const char* name;
  bool autoplay;
  double minSeconds, maxSeconds;  // from the show to the close
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

// The booted game shows an interstitial of its own network, shipped settings and all: with the
// autopilot on, a finger closes it once the close button is up; without it, the ad runs out.
class AdCloserTest : public testing::TestWithParam<CloseCase> {
 protected:
  AdCloserTest() {
    options.dataDir = folder.Path();
    options.resourcesDir = std::filesystem::path(VQ_SOURCE_ROOT) / "resources";
    options.autoplayMode = AutoplayMode::Idle;
    options.frames = 5000;
  }
  ~AdCloserTest() override {
    if (session) session->Shutdown(session->framesRun());
  }

  // Steps until `done` holds; whether it came to hold within the run's frames.
  template <class Done>
  bool StepUntil(Done done) {
    while (!done())
      if (!session->Step()) return false;
    return true;
  }
  bool Heard(const std::string& event) {
    const auto told = recorder->Take();
    seen.insert(seen.end(), told.begin(), told.end());
    return std::find(seen.begin(), seen.end(), event) != seen.end();
  }
  double Now() { return session->loop().time().realtimeSinceStartup(); }

  engine::testing::TempFolder folder;
  RunOptions options;
  engine::ScopedLogCapture log;
  std::optional<engine::Platform> platform;
  std::optional<GameSession> session;
  std::shared_ptr<sdk::testing_support::MediationRecorder> recorder =
      std::make_shared<sdk::testing_support::MediationRecorder>();
  std::vector<std::string> seen;
};

TEST_P(AdCloserTest, TheAdEndsByTheFingerOrByItself) {
  options.autoplay = GetParam().autoplay;
  platform.emplace(folder.Path());
  session.emplace(options, *platform);
  ASSERT_TRUE(StepUntil([&] { return session->binder() != nullptr; }));
  auto client = session->binder()->GetInstance<sdk::MediationClient>();
  client->AddListener(recorder);
  client->Init(sdk::LoadAdMediationSettings(engine::Resources(options.resourcesDir)).appKey);
  client->LoadInterstitial();
  ASSERT_TRUE(StepUntil([&] { return client->IsInterstitialReady(); }));

  const double shownAt = Now();
  client->ShowInterstitial("Level_Complete");
  const auto onScreen = [&] { return session->world().FindObjectOfType<sdk::AdOverlay>() != nullptr; };
  ASSERT_TRUE(onScreen());
  ASSERT_TRUE(StepUntil([&] { return !onScreen(); }));
  const double seconds = Now() - shownAt;
  EXPECT_GE(seconds, GetParam().minSeconds);
  EXPECT_LE(seconds, GetParam().maxSeconds);
  // The network tells of it on its own thread, some frames later.
  EXPECT_TRUE(StepUntil([&] { return Heard("InterstitialClosed"); }));
  // A remote configuration that is not set up is the only error the run may log.
  for (const auto& error : log->Texts(engine::LogLevel::Error))
    if (!error.starts_with("Remote config loading error") && !error.starts_with("Firebase remote configs error code"))
      ADD_FAILURE() << error;
}

INSTANTIATE_TEST_SUITE_P(Runs, AdCloserTest,
                         testing::Values(CloseCase{"Autoplay", true, 3, 3.1}, CloseCase{"Nobody", false, 5, 5.05}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorpelquist
