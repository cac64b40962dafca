/*
 * Drives a booted GameSession mostly through Step, the way a caller with its own frame loop would,
 * and checks when the run ends. Boot creates the platform and then the session that refers to it,
 * and counts the quit notices in quitsHeard. Step's result says whether the run goes on, which is
 * not the same as whether a frame was run. The hooks let a test pace the frames itself or supply
 * its own haptic device.
 */
#include "app/game_session.h"

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/platform/platform.h"
#include "tests/engine/platform/temp_folder.h"

namespace vorpelquist {
namespace {

// The booted game driven one Step at a time, as a driver that does not own the loop drives it.
class GameSessionStepTest : public testing::Test {
 protected:
  GameSessionStepTest() {
    options.dataDir = folder.Path();
    options.resourcesDir = std::filesystem::path(VQ_SOURCE_ROOT) / "resources";
  }
  ~GameSessionStepTest() override {
    if (session) session->Shutdown(session->framesRun());
  }

  // Options must be set before this call. The quit listener belongs to the new session's loop, so
  // it has to be added on each Boot.
  void Boot(SessionHooks hooks = {}) {
    platform.emplace(folder.Path());
    session.emplace(options, *platform, std::move(hooks));
    session->loop().AddQuitListener([this] { ++quitsHeard; });
  }

  engine::testing::TempFolder folder;
  RunOptions options;
  engine::ScopedLogCapture log;
  std::optional<engine::Platform> platform;
  std::optional<GameSession> session;
  int quitsHeard = 0;
};

TEST_F(GameSessionStepTest, StepsRunOneFrameEachUntilTheBoundAndThenNothing) {
  for (const int bound : {0, 1, 5}) {
    SCOPED_TRACE(bound);
    // The old session must go before Boot replaces the platform it refers to.
    session.reset();
    quitsHeard = 0;
    options.frames = bound;
    Boot();
    // Starts at 1 to count the final Step, whose false result ends the loop without an increment.
    // With a bound of 5, four steps return true and the fifth runs the last frame and returns
    // false. With 0, the first returns false and no frame runs.
    int steps = 1;
    while (session->Step()) ++steps;
    EXPECT_EQ(steps, bound == 0 ? 1 : bound);  // the step that runs the last frame says the run is over
    EXPECT_EQ(session->framesRun(), bound);
    EXPECT_EQ(session->loop().time().frameCount(), bound);
    EXPECT_EQ(quitsHeard, 1);
    EXPECT_FALSE(session->Step());
    EXPECT_EQ(session->loop().time().frameCount(), bound);
    EXPECT_EQ(quitsHeard, 1);
  }
}

TEST_F(GameSessionStepTest, AQuitBetweenStepsEndsTheRunBeforeAnotherFrame) {
  Boot();
  ASSERT_TRUE(session->Step());
  ASSERT_TRUE(session->Step());
  platform->NotifyQuit();  // as a page closing between two animation frames
  EXPECT_FALSE(session->Step());
  EXPECT_EQ(session->framesRun(), 2);
  EXPECT_EQ(quitsHeard, 1);
  EXPECT_FALSE(session->Step());
  EXPECT_EQ(session->framesRun(), 2);
}

TEST_F(GameSessionStepTest, TheExitSignalEndsTheStepsLikeTheLoop) {
  options.exitOn = "GameSceneLoaded";
  options.frames = 600;
  Boot();
  int steps = 1;
  while (session->Step()) ++steps;
  // Fewer steps than the bound shows that the signal ended the run, not the frame limit.
  EXPECT_LT(steps, 600);
  EXPECT_EQ(steps, session->framesRun());
  EXPECT_EQ(session->Shutdown(session->framesRun()), 0);
  // Already shut down above, so it is removed before the fixture's destructor can do so again.
  session.reset();
}

TEST_F(GameSessionStepTest, ADriverThatPacesTheFramesRunsOnTheRealClockAndNotWhilePaused) {
  SessionHooks hooks;
  hooks.pacedByCaller = true;
  Boot(std::move(hooks));
  EXPECT_NE(dynamic_cast<engine::RealClock*>(&session->loop().clock()), nullptr);
  ASSERT_TRUE(session->Step());
  platform->NotifyPause(true);  // a hidden page, with the game not running in the background
  // Returns true although no frame runs, since a pause does not end the run; framesRun stays at 1.
  ASSERT_TRUE(session->Step());
  EXPECT_EQ(session->framesRun(), 1);
  platform->NotifyPause(false);
  ASSERT_TRUE(session->Step());
  EXPECT_EQ(session->framesRun(), 2);
}

TEST_F(GameSessionStepTest, TheHapticDeviceGivenIsTheOneFelt) {
  // Counts through a pointer to the test's own variable, because the device itself is moved into
  // the session and out of the test's reach.
  struct CountingDevice : sdk::HapticDevice {
    int* played;
    explicit CountingDevice(int* played) : played(played) {}
    bool Play(sdk::HapticPattern) override { return ++*played, true; }
    bool Vibrate(int) override { return false; }
  };
  int played = 0;
  SessionHooks hooks;
  hooks.haptics = std::make_unique<CountingDevice>(&played);
  options.exitOn = "GameSceneLoaded";
  options.frames = 600;
  Boot(std::move(hooks));
  // Runs until the scene has loaded, and only then asks the binder for the haptics client.
  session->RunLoop();
  auto& haptics = *session->binder()->GetInstance<sdk::HapticsClient>();
  EXPECT_TRUE(haptics.hasDevice());
  haptics.LightImpact();
  // Exactly 1, so the start-up played nothing on the device before the impact asked for here.
  EXPECT_EQ(played, 1);
}

}  // namespace
}  // namespace vorpelquist
