#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "tests/race/cameras/cameras_fixture.h"

namespace race {
namespace {

using testing_support::GameCamerasTest;

// A Start and a Fly camera, the Start one live and settled.
class AfterBlendTest : public GameCamerasTest {
 protected:
  AfterBlendTest() : made(MakeGameCameras({CameraType::Start, CameraType::Fly})), controller(MakeController(made)) {
    Frame();
  }

  // Frames run until the action has run (at most `limit`); the frame it ran in, or 0.
  int FrameTheActionRunsIn(int limit = 200) {
    for (int frame = 1; frame <= limit; ++frame) {
      Frame();
      if (runs > 0) return frame;
    }
    return 0;
  }

  std::function<void()> CountRuns() {
    return [this] { ++runs; };
  }

  std::vector<GameCamera*> made;
  GameCamerasController& controller;
  int runs = 0;
};

TEST_F(AfterBlendTest, WithNoBlendTheActionStillWaitsTwoFrames) {
  const std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"no switch", [] {}},
      {"a switch to the live role", [this] { controller.SwitchCameraTo(CameraType::Start); }},
  };
  for (const auto& [name, before] : cases) {
    SCOPED_TRACE(name);
    runs = 0;
    before();
    controller.ExecuteAfterBlend(CountRuns());
    EXPECT_EQ(FrameTheActionRunsIn(), 2);
    EXPECT_FALSE(brain->IsBlending());
    Frame(10);
    EXPECT_EQ(runs, 1);
  }
}

struct BlendCase {
  float seconds;   // of the blend from Start to Fly
  int actionFrame; // the frame after the switch that runs the action
};

class AfterARealBlendTest : public AfterBlendTest, public ::testing::WithParamInterface<BlendCase> {};

// The switch's blend starts at the end of frame 1 and lasts ceil(60 * seconds) frames; the action
// runs in the frame after the one it ends in, and never before the second.
TEST_P(AfterARealBlendTest, TheActionRunsInTheFrameAfterTheBlendEnds) {
  brain->blends().SetDefault(GetParam().seconds);
  controller.SwitchCameraTo(CameraType::Fly);
  controller.ExecuteAfterBlend(CountRuns());
  bool blendedBeforeTheAction = GetParam().seconds == 0;
  for (int frame = 1; frame < GetParam().actionFrame; ++frame) {
    Frame();
    blendedBeforeTheAction = blendedBeforeTheAction || brain->IsBlending();
    ASSERT_EQ(runs, 0) << "frame " << frame;
  }
  EXPECT_TRUE(blendedBeforeTheAction);
  EXPECT_FALSE(brain->IsBlending());
  Frame();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(brain->liveCamera(), made[1]->cm.Get());
}

INSTANTIATE_TEST_SUITE_P(Durations, AfterARealBlendTest,
                         ::testing::Values(BlendCase{0, 2}, BlendCase{0.02f, 4}, BlendCase{0.5f, 32},
                                           BlendCase{1, 62}),
                         [](const ::testing::TestParamInfo<BlendCase>& info) {
                           return "Ms" + std::to_string(static_cast<int>(info.param.seconds * 1000));
                         });

TEST_F(AfterBlendTest, SeveralWaitsEachRunOnce) {
  controller.SwitchCameraTo(CameraType::Fly);
  std::vector<int> order;
  controller.ExecuteAfterBlend([&] { order.push_back(1); });
  Frame(30);
  controller.ExecuteAfterBlend([&] { order.push_back(2); });
  controller.ExecuteAfterBlend({});  // no action: the wait simply ends
  Frame(100);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

struct GoneCase {
  const char* name;
  int framesBefore;  // after ExecuteAfterBlend
  std::function<void(engine::World&, engine::GameObject&)> end;
};

class ControllerGoneTest : public AfterBlendTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(ControllerGoneTest, TheActionNeverRuns) {
  controller.SwitchCameraTo(CameraType::Fly);
  controller.ExecuteAfterBlend(CountRuns());
  Frame(GetParam().framesBefore);
  GetParam().end(world, controller.gameObject());
  Frame(200);
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(brain->IsBlending());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, ControllerGoneTest,
    ::testing::Values(
        GoneCase{"DestroyedAtOnce", 0, [](engine::World& w, engine::GameObject& o) { w.Destroy(o); }},
        GoneCase{"DestroyedInTheTwoFrames", 1, [](engine::World& w, engine::GameObject& o) { w.Destroy(o); }},
        GoneCase{"DestroyedMidBlend", 30, [](engine::World& w, engine::GameObject& o) { w.DestroyImmediate(o); }},
        GoneCase{"DeactivatedMidBlendAndBack", 30,
                 [](engine::World&, engine::GameObject& o) {
                   o.SetActive(false);
                   o.SetActive(true);
                 }}),
    [](const ::testing::TestParamInfo<GoneCase>& info) { return info.param.name; });

TEST_F(AfterBlendTest, ARealCameraGoneMidBlendEndsTheWait) {
  controller.SwitchCameraTo(CameraType::Fly);
  controller.ExecuteAfterBlend(CountRuns());
  Frame(10);
  ASSERT_TRUE(brain->IsBlending());
  world.Destroy(camera->gameObject());  // at the end of the next frame
  EXPECT_EQ(FrameTheActionRunsIn(), 2);
}

}  // namespace
}  // namespace race
