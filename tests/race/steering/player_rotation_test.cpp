/*
 * Checks how drags, activation and a parent's shift set the rotation part's target, and how frames
 * turn the part towards it. Drags need a started level and an active part, whereas the turn back
 * after CompensateParentShift runs without either. Rotations are compared by the angle between
 * them, with a tolerance in degrees, except where the target must be exactly the identity.
 */
#include "race/steering/player_rotation.h"

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "tests/race/steering/steering_fixture.h"

namespace race {
namespace {

using PlayerRotationTest = testing_support::SteeringTest;

float DegreesBetween(const engine::Quaternion& a, const engine::Quaternion& b) { return engine::Quaternion::Angle(a, b); }

TEST_F(PlayerRotationTest, AnAirDragTurnsTheTargetAgainstTheDragAboutTheLocalX) {
  struct Case {
    float rotationSpeed;
    float dragPx;
    float degrees;  // about the local x
  };
  // The angle is minus speed times pixels: 0.5 * 20 gives -10, and 0.5 * -60 gives 30.
  const Case cases[] = {{0.5f, 20, -10}, {0.5f, -60, 30}, {2, 15, -30}};
  LevelStarted();
  rotation.SetActive(true);
  for (const auto& c : cases) {
    rotation.rotationSpeed = c.rotationSpeed;
    const engine::Quaternion before = rotation.TargetRotation();
    Drag(c.dragPx);
    // The turn is multiplied on the right, so it is about the part's own x axis as already turned
    // by the earlier cases.
    const engine::Quaternion expected = before * engine::Quaternion::AngleAxis(c.degrees, engine::Vector3::Right());
    EXPECT_LT(DegreesBetween(rotation.TargetRotation(), expected), 0.01f) << c.dragPx;
    EXPECT_LT(DegreesBetween(rotation.transform().localRotation(), expected), 0.01f) << c.dragPx;
  }
}

TEST_F(PlayerRotationTest, DragsDoNothingBeforeTheLevelStartsOrWhileThePartIsInactive) {
  rotation.SetActive(true);
  Drag(20);  // before the level start
  EXPECT_EQ(rotation.TargetRotation(), engine::Quaternion::Identity());

  LevelStarted();
  rotation.SetActive(false);
  Drag(20);
  EXPECT_EQ(rotation.TargetRotation(), engine::Quaternion::Identity());
}

TEST_F(PlayerRotationTest, ActivatingStartsTheTurnFromWhereThePartIs) {
  const engine::Quaternion tilted = engine::Quaternion::AngleAxis(25, engine::Vector3::Up());
  rotation.transform().SetLocalRotation(tilted);
  // Activation copies the present rotation into the target; a target left at the identity would
  // pull the part out of its tilt in the next frame.
  rotation.SetActive(true);
  EXPECT_LT(DegreesBetween(rotation.TargetRotation(), tilted), 0.01f);
  Frame();
  EXPECT_LT(DegreesBetween(rotation.transform().localRotation(), tilted), 0.01f);
}

TEST_F(PlayerRotationTest, ALandingTurnsThePartBackToTheRoadsFrameAtItsRatioEvenWhenInactive) {
  rotation.rotationRatio = 0.5f;
  const engine::Quaternion tilted = engine::Quaternion::AngleAxis(40, engine::Vector3::Right());
  // The argument is a world rotation. Since it is the root's rotation times the tilt, the part's
  // local rotation becomes the tilt alone, while its target is the identity.
  rotation.CompensateParentShift(root->transform().rotation() * tilted);
  EXPECT_LT(DegreesBetween(rotation.transform().localRotation(), tilted), 0.01f);
  EXPECT_EQ(rotation.TargetRotation(), engine::Quaternion::Identity());
  Frame();
  // One frame at ratio 0.5 covers half of the 40 degrees; thirty more halvings leave practically
  // nothing.
  EXPECT_NEAR(DegreesBetween(rotation.transform().localRotation(), engine::Quaternion::Identity()), 20, 0.5f);
  for (int frame = 0; frame < 30; ++frame) Frame();
  EXPECT_LT(DegreesBetween(rotation.transform().localRotation(), engine::Quaternion::Identity()), 0.01f);
}

}  // namespace
}  // namespace race
