#include <gtest/gtest.h>

#include "core/utils/bump.h"
#include "engine/loop/clock.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"

namespace core {
namespace {

class BumpTest : public ::testing::Test {
 protected:
  BumpTest() {
    world.scenes().CreateScene("Test");
    world.loop().SetTargetFrameRate(64);  // frames of 1/64 s add up exactly
  }

  // A Bump on an inactive object, set up, then activated.
  Bump& MakeBump(bool manualSwitch) {
    auto& object = world.Create("Badge");
    object.SetActive(false);
    auto& bump = object.AddComponent<Bump>();
    bump.manualSwitch = manualSwitch;
    bump.ease = engine::Ease::Linear;
    bump.scaleValue = 1.5f;
    bump.scaleTime = 0.5f;
    object.SetActive(true);
    return bump;
  }
  void RunFor(double seconds) {
    for (int frames = static_cast<int>(seconds * 64); frames > 0; --frames) world.loop().Tick();
  }
  float ScaleOf(const Bump& bump) { return bump.transform().localScale().x; }

  engine::ManualClock clock;
  engine::World world{clock};
};

TEST_F(BumpTest, PulsesBackAndForthWhileEnabledAndRestsAtOneWhenDisabled) {
  Bump& bump = MakeBump(false);
  world.loop().Tick();  // a tween made in a frame first moves in the next
  RunFor(0.5);
  EXPECT_NEAR(ScaleOf(bump), 1.5f, 0.02f);
  RunFor(0.25);
  EXPECT_NEAR(ScaleOf(bump), 1.25f, 0.02f);  // on the way back
  RunFor(0.25);
  EXPECT_NEAR(ScaleOf(bump), 1.0f, 0.02f);
  RunFor(0.25);
  EXPECT_GT(ScaleOf(bump), 1.1f);  // and out again, for ever
  bump.gameObject().SetActive(false);
  EXPECT_EQ(bump.transform().localScale(), engine::Vector3(1, 1, 1));
  EXPECT_FALSE(bump.isPulsing());
}

TEST_F(BumpTest, AManualBumpStaysStillUntilEnabledAndStopsWhenToldTo) {
  Bump& bump = MakeBump(true);
  RunFor(0.5);
  EXPECT_FALSE(bump.isPulsing());
  EXPECT_EQ(ScaleOf(bump), 1.0f);
  bump.SetPulseEnabled(true);
  RunFor(0.25);
  EXPECT_GT(ScaleOf(bump), 1.1f);
  bump.SetPulseEnabled(false);
  EXPECT_EQ(ScaleOf(bump), 1.0f);
  RunFor(0.25);
  EXPECT_EQ(ScaleOf(bump), 1.0f);
}

TEST_F(BumpTest, StartingAgainRestartsFromRestInsteadOfStackingPulses) {
  Bump& bump = MakeBump(true);
  bump.SetPulseEnabled(true);
  RunFor(0.25);
  bump.SetPulseEnabled(true);
  EXPECT_EQ(ScaleOf(bump), 1.0f);
  world.loop().Tick();
  RunFor(0.5);
  EXPECT_NEAR(ScaleOf(bump), 1.5f, 0.02f);
}

TEST_F(BumpTest, DestroyingAPulsingObjectEndsItsPulse) {
  Bump& bump = MakeBump(false);
  RunFor(0.25);
  world.Destroy(bump.gameObject());
  RunFor(0.25);  // the tween of the gone transform ends without touching it
  EXPECT_EQ(world.objectCount(), 0);
}

}  // namespace
}  // namespace core
