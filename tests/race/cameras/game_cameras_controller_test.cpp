/*
 * Tests the controller that picks which of a scene's cameras are active by their type. The fixture
 * fills its list while its object is inactive, so on waking it finds the cameras, hands them the
 * real camera and switches to Start. SwitchCameraTo then changes the active set, the current type
 * and the current camera together, and the tests compare these with the objects' active states and
 * the brain's blend. The later tests take away cameras the controller still lists, or the real
 * camera itself.
 */
#include <stdexcept>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "tests/race/cameras/cameras_fixture.h"

namespace race {
namespace {

using testing_support::GameCamerasTest;
using CameraType::End;
using CameraType::Fly;
using CameraType::Follow;
using CameraType::Start;

using GameCamerasControllerTest = GameCamerasTest;

TEST_F(GameCamerasControllerTest, StartUpSwitchesToStartAndGivesEveryCameraTheRealOne) {
  // Start is second here, so a controller that simply took the first camera in its list would
  // fail.
  const auto made = MakeGameCameras({Follow, Start, End, Fly});
  GameCamerasController& controller = MakeController(made);

  EXPECT_EQ(controller.mainCamera(), camera);
  EXPECT_EQ(controller.CurrentCameraType(), Start);
  EXPECT_EQ(controller.CurrentCamera(), made[1]);
  for (GameCamera* each : made) {
    SCOPED_TRACE(each->gameObject().name());
    EXPECT_EQ(each->Camera.Get(), camera);
    EXPECT_EQ(IsActive(*each), each == made[1]);
  }

  Frame();
  EXPECT_EQ(brain->liveCamera(), made[1]->cm.Get());
  EXPECT_FALSE(brain->IsBlending());  // the first live camera is cut to
  EXPECT_TRUE(context.injectionBinder().HasBinding<GameCamerasController>());
}

struct SwitchCase {
  const char* name;
  std::vector<CameraType> types;  // of `cameras`, in order; the first is the Start camera
  CameraType target;
  std::vector<bool> active;  // afterwards, per camera
  int current;               // index of CurrentCamera afterwards
};

class SwitchCameraToTest : public GameCamerasTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchCameraToTest, ActivatesExactlyTheCamerasOfTheTarget) {
  const SwitchCase& test = GetParam();
  const auto made = MakeGameCameras(test.types);
  GameCamerasController& controller = MakeController(made);
  Frame();

  controller.SwitchCameraTo(test.target);
  EXPECT_EQ(controller.CurrentCameraType(), test.target);
  EXPECT_EQ(controller.CurrentCamera(), made[test.current]);
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(IsActive(*made[i]), test.active[i]) << "camera " << i;
}

// With Start, Fly, Follow, Fly and the target Fly, cameras 1 and 3 become active and the last
// match, 3, is current. Without a match all go inactive and the current type still changes, but
// CurrentCamera stays at index 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchCameraToTest,
    ::testing::Values(
        SwitchCase{"OneOfTheTarget", {Start, Follow, End, Fly}, Follow, {false, true, false, false}, 1},
        SwitchCase{"TheLiveRole", {Start, Follow}, Start, {true, false}, 0},
        SwitchCase{"SeveralOfTheTargetAllActiveTheLastCurrent", {Start, Fly, Follow, Fly}, Fly,
                   {false, true, false, true}, 3},
        SwitchCase{"NoneOfTheTargetAllInactiveCurrentKept", {Start, Follow, Fly}, End, {false, false, false}, 0}),
    [](const ::testing::TestParamInfo<SwitchCase>& info) { return info.param.name; });

TEST_F(GameCamerasControllerTest, SwitchingToTheLiveRoleLeavesItsCameraAndItsBlendAlone) {
  const auto made = MakeGameCameras({Start, Fly});
  GameCamerasController& controller = MakeController(made);
  Frame();
  controller.SwitchCameraTo(Fly);
  // At 1/60 s a frame the 1 s blend takes 60 frames. Progress is 0.5 after 31 frames because the
  // first one only starts the blend, which leaves 30 to go.
  Frame(31);  // half of the 1 s blend has gone by
  ASSERT_NEAR(brain->blendProgress(), 0.5f, 1e-4f);
  const auto activation = made[1]->cm->activation();

  controller.SwitchCameraTo(Fly);
  // An unchanged activation shows that the virtual camera was not enabled a second time.
  EXPECT_EQ(made[1]->cm->activation(), activation);
  EXPECT_EQ(FramesUntilBlendEnds(), 30);  // the blend ends when it would have
}

TEST_F(GameCamerasControllerTest, CamerasThatAreGoneAreSkipped) {
  const auto made = MakeGameCameras({Start, Follow, Fly});
  GameCamerasController& controller = MakeController(made);
  // The controller's list still holds an entry for this camera, so both switching and GetCamera
  // have to pass over it.
  world.DestroyImmediate(made[1]->gameObject());
  controller.SwitchCameraTo(Follow);
  EXPECT_EQ(controller.CurrentCamera(), made[0]);  // no Follow camera is left
  EXPECT_FALSE(IsActive(*made[0]));
  EXPECT_THROW(controller.GetCamera(Follow), std::logic_error);

  // Destroying the current camera makes CurrentCamera null, and the next switch has to work
  // without a previous camera.
  world.DestroyImmediate(made[0]->gameObject());
  EXPECT_EQ(controller.CurrentCamera(), nullptr);
  controller.SwitchCameraTo(Fly);
  EXPECT_EQ(controller.CurrentCamera(), made[2]);
}

TEST_F(GameCamerasControllerTest, GetCameraGivesTheFirstOfTheTypeAndThrowsNamingAMissingOne) {
  // Of the two Fly cameras GetCamera returns the first, index 1, whereas SwitchCameraTo makes the
  // last one current.
  const auto made = MakeGameCameras({Start, Fly, Follow, Fly});
  GameCamerasController& controller = MakeController(made);
  EXPECT_EQ(&controller.GetCamera(Fly), made[1]);
  EXPECT_EQ(&controller.GetCamera(Start), made[0]);
  try {
    controller.GetCamera(End);
    ADD_FAILURE() << "no End camera, yet GetCamera returned";
  } catch (const std::logic_error& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr("End"));
  }
}

TEST_F(GameCamerasControllerTest, AControllerInASceneWithoutARealCameraSaysSoAndStillSwitches) {
  // The real camera must be gone before MakeController, since the controller looks for it as it
  // wakes. The log capture also has to be open by then to catch the error.
  world.DestroyImmediate(camera->gameObject());
  engine::ScopedLogCapture log;
  const auto made = MakeGameCameras({Start, End});
  GameCamerasController& controller = MakeController(made);
  EXPECT_EQ(controller.mainCamera(), nullptr);
  ASSERT_EQ(log->Entries().size(), 1u);
  EXPECT_EQ(log->Entries()[0].level, engine::LogLevel::Error);
  EXPECT_THAT(log->Entries()[0].text, ::testing::HasSubstr("no camera"));
  controller.SwitchCameraTo(End);
  EXPECT_TRUE(IsActive(*made[1]));
  EXPECT_EQ(made[1]->Camera.Get(), nullptr);
}

}  // namespace
}  // namespace race
