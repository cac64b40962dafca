#include <gtest/gtest.h>

#include "engine/anim/particle_effect.h"
#include "tests/presentation/views_fixture.h"

namespace presentation {
namespace {

class PlayerViewTest : public testing_support::ViewsTest {
 protected:
  PlayerViewTest() : view(MakeRider<PlayerView>()) {
    windlines = &Child("Windlines").AddComponent<engine::ParticleEffect>();
    windlines->SetPlayOnStart(false);
    view.windlines = windlines;
    Frame();
  }

  PlayerView& view;
  engine::ParticleEffect* windlines = nullptr;
};

TEST_F(PlayerViewTest, FromTheLevelStartOnTheSteeringDragsLeanTheRiderByTheirScaledDelta) {
  Drag(35);
  EXPECT_EQ(view.BendTarget(), 0);  // not before the level starts
  LevelStarted();
  Drag(35);
  EXPECT_NEAR(view.BendTarget(), 0.5f - 2 * kFrameSeconds, 1e-4);  // 35 / 70, less the decay of two frames
}

TEST_F(PlayerViewTest, ALaterLevelStartListensAfreshRatherThanTwice) {
  LevelStarted();
  LevelStarted();
  Drag(-14);
  EXPECT_NEAR(view.BendTarget(), -0.2f + 2 * kFrameSeconds, 1e-4);
}

TEST_F(PlayerViewTest, WindLinesBlowFromTakeOffToTheLandingOrTheDeath) {
  EXPECT_FALSE(windlines->isPlaying());
  view.StartAirMovement(false);
  EXPECT_TRUE(windlines->isPlaying());
  view.StartGroundMovement();
  EXPECT_FALSE(windlines->isPlaying());
  EXPECT_EQ(dustMade, 1);  // the base's landing too
  view.StartAirMovement(true);
  EXPECT_TRUE(windlines->isPlaying());
  EXPECT_TRUE(figure->GetBool("isAirTrick"));
  view.SetDeathState();
  EXPECT_FALSE(windlines->isPlaying());
  EXPECT_TRUE(bike->GetBool("isDead"));
}

TEST_F(PlayerViewTest, AGoneViewNoLongerListensToTheDrags) {
  LevelStarted();
  world.DestroyImmediate(*root);
  root = nullptr;
  Drag(35);  // would reach the gone view
  SUCCEED();
}

}  // namespace
}  // namespace presentation
