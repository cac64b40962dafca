#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "app/headless_run.h"
#include "engine/audio/audio_backend.h"
#include "engine/log/capture.h"
#include "engine/prefs/preferences.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/recording_audio_backend.h"

namespace vorpelquist {
namespace {

using ::testing::Contains;
using ::testing::Not;

// A whole race raced by the autopilot, headless on the manual clock, heard through a backend that
// remembers every clip the game started.
class RaceHeardTest : public ::testing::Test {
 protected:
  RaceHeardTest() { engine::InstallAudioBackend(&device); }
  ~RaceHeardTest() override { engine::InstallAudioBackend(nullptr); }

  std::vector<std::string> RaceThree() {
    RunOptions options;
    options.dataDir = folder.Path();
    options.resourcesDir = std::filesystem::path(VQ_SOURCE_ROOT) / "resources";
    options.autoplay = true;
    options.levels = 3;  // the first has no take-off
    options.seed = 1;
    EXPECT_EQ(RunHeadless(options), 0);
    return device.StartedClips();
  }

  engine::testing::TempFolder folder;
  engine::ScopedLogCapture log;
  testing_support::RecordingAudioBackend device;
};

TEST_F(RaceHeardTest, WonRacesAreHeardFromTheThemeThroughTheirTakeOffsToOneJingleEach) {
  const auto clips = RaceThree();
  ASSERT_FALSE(clips.empty());
  EXPECT_EQ(clips.front(), "Theme");
  EXPECT_THAT(clips, Contains("Whoosh"));  // the later levels fly between roads
  EXPECT_EQ(std::count(clips.begin(), clips.end(), "Finish"), 3);
  EXPECT_THAT(clips, Not(Contains("Crash")));
}

TEST_F(RaceHeardTest, WithSoundsOffOnlyTheThemeIsHeard) {
  {
    engine::Preferences preferences(folder.Path() / "prefs.json");
    preferences.SetString("local:sound", "False");
    ASSERT_TRUE(preferences.Flush());
  }
  const auto clips = RaceThree();
  EXPECT_THAT(clips, Contains("Theme"));
  for (const char* effect : {"Whoosh", "Boost", "Crash", "Finish"}) EXPECT_THAT(clips, Not(Contains(effect)));
}

}  // namespace
}  // namespace vorpelquist
