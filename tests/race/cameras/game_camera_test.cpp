/*
 * Tests one GameCamera against the virtual camera it drives: how a target is handed on, which
 * SetActive calls take effect, and what is left to do once the virtual camera is destroyed.
 * Results are read back from the virtual camera and its object, and a counting subclass shows how
 * many calls got past SetActive.
 */
#include <gtest/gtest.h>

#include "tests/race/cameras/cameras_fixture.h"

namespace race {
namespace {

using GameCameraTest = testing_support::GameCamerasTest;

TEST_F(GameCameraTest, LookAtSetsTheLookAtAndTheFollowTargetAndResetLookClearsBoth) {
  GameCamera& camera = MakeGameCamera(CameraType::Fly, "Fly", {0, 0, 0});
  engine::Transform& anchor = world.Create("Anchor").transform();
  camera.LookAt(&anchor);
  EXPECT_EQ(camera.cm->lookAt(), &anchor);
  EXPECT_EQ(camera.cm->follow(), &anchor);
  camera.ResetLook();
  EXPECT_EQ(camera.cm->lookAt(), nullptr);
  EXPECT_EQ(camera.cm->follow(), nullptr);
}

// Only a change reaches SetActiveInternal: a repeated activation would re-enable the virtual
// camera, which then jumps its damped follow and counts as the newest of its priority.
class CountingCamera : public GameCamera {
 public:
  int changes = 0;

 protected:
  void SetActiveInternal(bool isActive) override {
    ++changes;
    GameCamera::SetActiveInternal(isActive);
  }
};

TEST_F(GameCameraTest, SetActiveActsOnlyOnAChangeOfTheVirtualCamerasState) {
  // The cast holds because MakeGameCamera adds the Marker type itself and merely returns it as its
  // base.
  auto& camera = static_cast<CountingCamera&>(MakeGameCamera<CountingCamera>(CameraType::End, "End", {0, 0, 0}));
  struct Step {
    bool isActive;
    int changes;  // SetActiveInternal calls so far
  };
  // The camera starts out active, so the first step asks for the state it already has and the
  // count stays 0.
  for (const Step step : {Step{true, 0}, Step{false, 1}, Step{false, 1}, Step{true, 2}, Step{true, 2}}) {
    SCOPED_TRACE(step.isActive);
    camera.SetActive(step.isActive);
    EXPECT_EQ(camera.changes, step.changes);
    EXPECT_EQ(IsActive(camera), step.isActive);
  }
}

TEST_F(GameCameraTest, ACameraWhoseVirtualCameraIsGoneIsLeftAlone) {
  GameCamera& camera = MakeGameCamera(CameraType::Start, "Start", {0, 0, 0});
  engine::GameObject& holder = world.Create("Holder");
  GameCamera& orphan = holder.AddComponent<GameCamera>();
  orphan.cm = camera.cm;
  // The orphan sits on Holder and outlives the virtual camera, so its `cm` now refers to a
  // destroyed one. The calls below must cope with that, and must not switch off Holder instead.
  world.DestroyImmediate(camera.gameObject());
  orphan.SetActive(false);
  orphan.LookAt(&holder.transform());
  orphan.ResetLook();
  EXPECT_TRUE(holder.activeSelf());
}

}  // namespace
}  // namespace race
