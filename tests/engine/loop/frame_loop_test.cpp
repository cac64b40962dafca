/*
 * Drives a Loop on a ManualClock, so that frame times, fixed steps and pacing do not depend on the
 * machine's speed. Tests attach handlers to phases, then either advance the clock and call
 * RunFrame or let Tick and Run move the clock themselves. They check the order of phases, how
 * frame time turns into fixed steps, time scale, pausing, quitting and handlers changed during
 * their own phase.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/clock.h"
#include "engine/loop/loop.h"

namespace engine {
namespace {

class FrameLoopTest : public testing::Test {
 protected:
  // Declared before the loop, which is built on it, so it is also destroyed after the loop.
  ManualClock clock;
  Loop loop{clock};
};

TEST_F(FrameLoopTest, StagesRunInFrameOrder) {
  std::vector<std::string> order;
  // Listed in the reverse of the frame order, so the order seen below cannot come from
  // registration.
  const std::pair<FramePhase, const char*> stages[] = {
      {FramePhase::EndOfFrame, "end"},   {FramePhase::Render, "render"},
      {FramePhase::CameraBlend, "camera"}, {FramePhase::LateUpdate, "late"},
      {FramePhase::Tweens, "tweens"},    {FramePhase::Update, "update"},
      {FramePhase::Start, "start"},      {FramePhase::Input, "input"},
      {FramePhase::Contacts, "contacts"}, {FramePhase::PhysicsStep, "physics"},
      {FramePhase::FixedUpdate, "fixed"},
  };
  for (auto [phase, name] : stages) loop.AddPhaseHandler(phase, [&order, name = name] { order.push_back(name); });
  loop.mainThreadQueue().Post([&] { order.push_back("posted"); });
  // One fixed step of 0.02 s, so each fixed phase runs once.
  clock.Advance(0.02);
  loop.RunFrame();
  EXPECT_EQ(order, (std::vector<std::string>{"fixed", "physics", "contacts", "input", "start", "update",
                                             "posted", "tweens", "late", "camera", "render", "end"}));
  EXPECT_EQ(loop.time().frameCount(), 1);
}

TEST_F(FrameLoopTest, SixtyFramesMakeFiftyPhysicsStepsAndShortFramesNone) {
  int steps = 0;
  loop.AddPhaseHandler(FramePhase::PhysicsStep, [&] { ++steps; });
  double accumulated = 0;
  for (int frame = 0; frame < 600; ++frame) {
    const int before = steps;
    ASSERT_TRUE(loop.Tick());  // 1/60 s on the manual clock
    accumulated += 1.0 / 60;
    // The first frame gathers 0.0167 s and makes no step; the second reaches 0.0333, makes one and
    // keeps 0.0133. The margin stops a sum that rounding left just below 0.02 from counting as
    // short.
    if (accumulated + 1e-9 < 0.02) {
      EXPECT_EQ(steps, before) << "frame " << frame;
    }
    if (steps > before) accumulated -= 0.02 * (steps - before);
    EXPECT_LE(steps - before, 1);
  }
  // 600 frames of 1/60 s are 10 s, or 500 steps of 0.02 s.
  EXPECT_EQ(steps, 500);
}

TEST_F(FrameLoopTest, LongFrameIsCappedAtMaximumDelta) {
  int steps = 0;
  loop.AddPhaseHandler(FramePhase::FixedUpdate, [&] {
    EXPECT_TRUE(loop.time().inFixedTimeStep());
    // During a fixed step deltaTime() is the step's length; after the frame it is the capped frame
    // time.
    EXPECT_FLOAT_EQ(loop.time().deltaTime(), 0.02f);
    ++steps;
  });
  clock.Advance(5.0);
  loop.RunFrame();
  EXPECT_FLOAT_EQ(loop.time().deltaTime(), 0.3333f);
  EXPECT_EQ(steps, 16);  // 0.3333 s of 0.02 s steps
  // The cap holds back game time, not real time, which keeps the full 5 s.
  EXPECT_NEAR(loop.time().realtimeSinceStartup(), 5.0, 1e-9);
}

TEST_F(FrameLoopTest, TimeScaleSlowsGameTimeAndStepsButNotUnscaledTime) {
  int steps = 0;
  loop.AddPhaseHandler(FramePhase::PhysicsStep, [&] { ++steps; });
  loop.time().SetTimeScale(0);
  for (int i = 0; i < 60; ++i) loop.Tick();
  EXPECT_EQ(steps, 0);
  EXPECT_FLOAT_EQ(loop.time().time(), 0);
  EXPECT_NEAR(loop.time().unscaledTime(), 1.0, 1e-5);
  loop.time().SetTimeScale(0.5f);
  for (int i = 0; i < 60; ++i) loop.Tick();
  EXPECT_NEAR(loop.time().time(), 0.5, 1e-5);
  // 60 frames of 1/60 s at half speed are 0.5 s of game time, or 25 steps.
  EXPECT_EQ(steps, 25);
}

TEST_F(FrameLoopTest, PausedLoopRunsNoFramesUnlessAllowedInBackground) {
  std::vector<bool> told;
  loop.AddPauseListener([&](bool paused) { told.push_back(paused); });
  loop.SetPaused(true);
  // Repeating the same state tells the listeners nothing, so told ends with two entries.
  loop.SetPaused(true);
  EXPECT_FALSE(loop.Tick());
  EXPECT_EQ(loop.time().frameCount(), 0);
  loop.SetRunInBackground(true);
  EXPECT_TRUE(loop.Tick());
  loop.SetPaused(false);
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST_F(FrameLoopTest, QuitEndsRunAfterTheCurrentFrameAndTellsListenersOnce) {
  int quits = 0;
  loop.AddQuitListener([&] { ++quits; });
  loop.AddPhaseHandler(FramePhase::Update, [&] {
    // frameCount() is still the number of frames finished before this one, so 4 is seen in the
    // fifth frame, and Run returns 5.
    if (loop.time().frameCount() == 4) loop.Quit();
  });
  EXPECT_EQ(loop.Run(100), 5);
  // Once quit, the loop runs no further frame and does not tell its listeners again.
  EXPECT_EQ(loop.Run(100), 0);
  EXPECT_EQ(quits, 1);
}

TEST_F(FrameLoopTest, TargetFrameRatePacesTheClock) {
  loop.SetTargetFrameRate(30);
  loop.Run(30);
  // 30 frames at 30 a second take one second of the clock.
  EXPECT_NEAR(clock.Now(), 1.0, 1e-6);
  EXPECT_NEAR(loop.time().unscaledDeltaTime(), 1.0 / 30, 1e-6);
}

TEST_F(FrameLoopTest, HandlerAddedOrRemovedDuringItsStageWaitsForTheNextFrame) {
  int added = 0;
  int removable = 0;
  Loop::HandlerId removableId = 0;
  loop.AddPhaseHandler(FramePhase::Update, [&] {
    if (loop.time().frameCount() == 0) {
      loop.AddPhaseHandler(FramePhase::Update, [&] { ++added; });
      loop.RemovePhaseHandler(removableId);
    }
  });
  removableId = loop.AddPhaseHandler(FramePhase::Update, [&] { ++removable; });
  loop.Tick();
  loop.Tick();
  // The added handler is first called in the second frame. The removal counts at once: the removed
  // handler was still to come in the first frame's Update and is never called.
  EXPECT_EQ(added, 1);
  EXPECT_EQ(removable, 0);
}

}  // namespace
}  // namespace engine
