/*
 * Feeds touch drags, fan speed and parent shifts to the player's movement part and checks its
 * target position and the local position that follows it. A drag counts only after LevelStarted
 * has connected the part to the screen input and while the part is active. Drags change the
 * target, and the frame step then brings the part towards it, by the share that positionRatio
 * gives. The fixture sets a side speed of 10, so a drag of 100 pixels is worth one unit in these
 * tests.
 */
#include "race/steering/player_movement.h"

#include <gtest/gtest.h>

#include "engine/math/vector3.h"
#include "tests/race/steering/steering_fixture.h"

namespace race {
namespace {

using PlayerMovementTest = testing_support::SteeringTest;

TEST_F(PlayerMovementTest, ADragSlidesTheTargetAlongTheLocalYAndTheSameFrameMovesThePart) {
  struct Case {
    float sideMoveSpeed;
    float dragPx;
    float sidewaysUnits;
  };
  // The sideways units are speed times pixels over 1000: 10 * -250 / 1000 = -2.5, and 4 * 500 /
  // 1000 = 2.
  const Case cases[] = {{10, 100, 1}, {10, -250, -2.5f}, {4, 500, 2}, {0, 300, 0}};
  LevelStarted();
  movement.SetActive(true);
  for (const auto& c : cases) {
    movement.sideMoveSpeed = c.sideMoveSpeed;
    // Taken afresh for each case because the target keeps what earlier drags added; the second
    // case starts at 1 and ends at -1.5.
    const engine::Vector3 before = movement.TargetPosition();
    source.Press(1, {500, 300});
    Frame();
    source.Move(1, {500 + c.dragPx, 300});
    Frame();  // the late step of the drag's frame already follows it
    EXPECT_NEAR(movement.transform().localPosition().y - before.y, c.sidewaysUnits, 1e-4) << c.dragPx;
    // Lifts the finger so that the next case's press begins a new drag with the same pointer
    // number.
    source.Release(1);
    Frame();
    const engine::Vector3 after = movement.TargetPosition();
    EXPECT_NEAR(after.y - before.y, c.sidewaysUnits, 1e-4) << c.dragPx;
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.z, before.z);
  }
}

TEST_F(PlayerMovementTest, DragsDoNothingBeforeTheLevelStartsOrWhileThePartIsInactive) {
  movement.SetActive(true);
  Drag(100);  // before the level start
  EXPECT_EQ(movement.TargetPosition().y, 0);

  LevelStarted();
  movement.SetActive(false);
  Drag(100);
  EXPECT_EQ(movement.TargetPosition().y, 0);

  movement.SetActive(true);
  Drag(100);
  // Exactly one unit, so the two ignored drags were dropped and not saved up for later.
  EXPECT_NEAR(movement.TargetPosition().y, 1, 1e-4);
}

// A second listener from the second start would make this drag count twice and give 2.
TEST_F(PlayerMovementTest, ALaterLevelStartDoesNotDoubleTheDrag) {
  LevelStarted();
  LevelStarted();
  movement.SetActive(true);
  Drag(100);
  EXPECT_NEAR(movement.TargetPosition().y, 1, 1e-4);
}

TEST_F(PlayerMovementTest, AFansAdditionalSpeedDriftsTheTargetOnceAFrameOnlyWhileActive) {
  // Set while inactive, the speed is kept and takes effect once the part is activated.
  movement.SetAdditionalSpeed(30);
  Frame();
  EXPECT_EQ(movement.TargetPosition().y, 0);  // inactive
  movement.SetActive(true);
  for (int frame = 0; frame < 60; ++frame) Frame();
  EXPECT_NEAR(movement.TargetPosition().y, 1.8, 1e-4);  // 0.03 a frame, 60 frames a second
  EXPECT_NEAR(movement.transform().localPosition().y, 1.8, 1e-4);
}

TEST_F(PlayerMovementTest, APositionRatioBelowOneCoversThatShareOfTheWayEachFrame) {
  movement.transform().SetLocalPosition({0, 1, 0});
  movement.SetupStartPosition();
  movement.CompensateParentShift(movement.transform().position() + engine::Vector3(0, 2, 0));  // target (0,3,0)
  // The target is at 3 and the part must stand at 1 when the frames begin: 1 + 0.5 * 2 = 2, then 2
  // + 0.5 * 1 = 2.5.
  movement.transform().SetLocalPosition({0, 1, 0});
  movement.positionRatio = 0.5f;
  movement.SetActive(true);
  Frame();
  // Same direction: the length goes half way, 1 to 3.
  EXPECT_NEAR(movement.transform().localPosition().y, 2, 1e-4);
  Frame();
  EXPECT_NEAR(movement.transform().localPosition().y, 2.5, 1e-4);
}

TEST_F(PlayerMovementTest, StartPositionsKeepTheSidewaysOffsetAndTakeTheRest) {
  movement.transform().SetLocalPosition({1, 2, 3});
  movement.SetupStartPosition();
  movement.transform().SetLocalPosition({5, 7, 9});
  // Takes x and z from the recorded (1, 2, 3) and y from the present (5, 7, 9), and stores the
  // result as the new start position.
  movement.SetInStartPosition();  // keeps y 7
  EXPECT_EQ(movement.transform().localPosition(), engine::Vector3(1, 7, 3));
  EXPECT_EQ(movement.StartPosition(), engine::Vector3(1, 7, 3));

  movement.CompensateParentShift(root->transform().position() + engine::Vector3(4, 5, 6));
  EXPECT_EQ(movement.TargetPosition(), engine::Vector3(4, 5, 6));
  movement.SetActive(true);  // from inactive: x and z from the start position
  EXPECT_EQ(movement.TargetPosition(), engine::Vector3(1, 5, 3));
  movement.CompensateParentShift(root->transform().position() + engine::Vector3(4, 5, 6));
  movement.SetActive(true);  // already active: the target stays
  EXPECT_EQ(movement.TargetPosition(), engine::Vector3(4, 5, 6));
}

TEST_F(PlayerMovementTest, APlayerDestroyedBeforeTheLevelStartOrADragLeavesNoListener) {
  auto& binder = context.injectionBinder();
  auto levelStarted = binder.GetInstance<levels::LevelStarted>();
  auto screen = binder.GetInstance<SwipeScreenInput>();
  LevelStarted();
  EXPECT_EQ(screen->OnTopDrag.listenerCount(), 2);  // movement and rotation
  world.DestroyImmediate(*root);
  // The fixture's destructor destroys the root if this is not null, so it must be cleared after
  // the destruction here.
  root = nullptr;
  EXPECT_EQ(levelStarted->listenerCount(), 0);
  EXPECT_EQ(screen->OnTopDrag.listenerCount(), 0);
  LevelStarted();
  Drag(100);  // under ASan: nothing calls into the freed parts
}

}  // namespace
}  // namespace race
