/*
 * Checks how the brain chooses the live virtual camera and carries the real camera over to it.
 * Tests create virtual cameras, then switch them on or off or move them, and run frames of 1/60 s;
 * a change takes effect in a frame, not at the call. The frame that sees a switch starts the blend
 * at progress 0, so a default blend of one second ends 60 frames after it. Frame counts below
 * depend on that extra first frame.
 */
#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/math/mathf.h"
#include "tests/engine/camera/camera_fixture.h"
#include "tests/engine/math/math_matchers.h"

namespace engine {
namespace {

using CameraBrainTest = testing_support::CameraTest;

// With nothing live before it there is no pose to blend from, so position, rotation and field of
// view are all taken over in a single frame.
TEST_F(CameraBrainTest, TheFirstLiveCameraIsCutTo) {
  auto& a = MakeVirtual("A", {1, 2, 3});
  a.SetFieldOfView(40);
  a.transform().SetRotation(Quaternion::Euler(0, 30, 0));
  Frame();
  EXPECT_EQ(brain->liveCamera(), &a);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_THAT(cameraPosition(), IsNear(Vector3(1, 2, 3), 1e-5f));
  EXPECT_THAT(camera->transform().rotation(), TurnsLike(Quaternion::Euler(0, 30, 0)));
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 40);
}

// The eased share is 3p² - 2p³. At p = 0.25 that is 0.1875 - 0.03125 = 0.15625, which puts the
// camera at x = 1.5625, its field of view at 46.25 and its turn at 14.0625 degrees.
TEST_F(CameraBrainTest, SwitchingBlendsWithAnEaseInOutOverTheDuration) {
  auto& a = MakeVirtual("A", {0, 0, 0});
  a.SetFieldOfView(40);
  auto& b = MakeVirtual("B", {10, 0, 0}, 5);
  b.SetFieldOfView(80);
  b.transform().SetRotation(Quaternion::Euler(0, 90, 0));
  // Switched off before the first frame; with priority 5 against 0, B would otherwise be live from
  // the start.
  b.gameObject().SetActive(false);
  Frame(3);
  ASSERT_EQ(brain->liveCamera(), &a);

  b.gameObject().SetActive(true);
  Frame();  // the switch: the blend starts where A stands
  EXPECT_EQ(brain->liveCamera(), &b);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_FLOAT_EQ(brain->blendProgress(), 0);
  EXPECT_THAT(cameraPosition(), IsNear(Vector3(0, 0, 0), 1e-5f));

  struct Step {
    int frames;  // after the switch, at 60 per second
    float progress;
  };
  // Step counts run from the switch, not from the step before, so each round runs just the
  // difference: 15, 15, 15 and 14 frames.
  int done = 0;
  for (const Step step : {Step{15, 0.25f}, Step{30, 0.5f}, Step{45, 0.75f}, Step{59, 59 / 60.0f}}) {
    SCOPED_TRACE(step.frames);
    Frame(step.frames - done);
    done = step.frames;
    const float eased = Mathf::SmoothStep(0, 1, step.progress);  // 0.15625 at a quarter
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(brain->blendProgress(), step.progress, 1e-4f);
    EXPECT_THAT(cameraPosition(), IsNear(Vector3(10 * eased, 0, 0), 1e-3f));
    EXPECT_NEAR(camera->fieldOfView(), 40 + 40 * eased, 1e-2f);
    EXPECT_THAT(camera->transform().rotation(), TurnsLike(Quaternion::Euler(0, 90 * eased, 0)));
  }
  // At frame 59 the eased share is about 0.9992, leaving the camera some 0.008 short. This shows
  // that the arrival comes with the next frame and not early.
  EXPECT_THAT(cameraPosition(), ::testing::Not(IsNear(Vector3(10, 0, 0), 1e-3f)));
  Frame();  // one second after the switch
  EXPECT_FALSE(brain->IsBlending());
  // Progress reads 0 both in the first frame of a blend and when there is none; IsBlending tells
  // the two apart.
  EXPECT_FLOAT_EQ(brain->blendProgress(), 0);
  EXPECT_THAT(cameraPosition(), IsNear(Vector3(10, 0, 0), 1e-5f));
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 80);
}

// Neither movement of the live camera nor changes to one of lower priority may start a blend, and
// the real camera has to follow in the same frame without lag.
TEST_F(CameraBrainTest, WithoutASwitchThereIsNoBlend) {
  auto& a = MakeVirtual("A", {0, 0, 0}, 5);
  auto& lower = MakeVirtual("Lower", {50, 0, 0}, 1);
  Frame();
  for (int frame = 0; frame < 90; ++frame) {
    a.transform().SetPosition({0.1f * frame, 0, 0});  // the live camera moves
    if (frame == 20) lower.gameObject().SetActive(false);
    if (frame == 40) lower.gameObject().SetActive(true);
    // Still below the live camera's 5, so the raise must not cause a switch.
    if (frame == 60) lower.SetPriority(4);
    Frame();
    // Asserted rather than expected, so that a failure stops at its first frame instead of
    // repeating for the rest of the 90.
    ASSERT_FALSE(brain->IsBlending()) << "frame " << frame;
    ASSERT_THAT(cameraPosition(), IsNear(a.transform().position(), 1e-5f)) << "frame " << frame;
  }
}

// Durations belong to a direction: A to B is set to 0.5 s, or 30 frames, while B to A has no entry
// and takes the default of 2 s, or 120 frames.
TEST_F(CameraBrainTest, ADurationSetForAPairOverridesTheDefault) {
  auto& a = MakeVirtual("A", {0, 0, 0}, 1);
  auto& b = MakeVirtual("B", {10, 0, 0}, 5);
  b.gameObject().SetActive(false);
  brain->blends().SetDefault(2);
  brain->blends().Set("A", "B", 0.5f);
  // Pairs go by name, so an entry can be made before a camera called C exists.
  brain->blends().Set("B", "C", 0);
  auto& c = MakeVirtual("C", {0, 10, 0}, 9);
  c.gameObject().SetActive(false);
  Frame();
  ASSERT_EQ(brain->liveCamera(), &a);

  struct Switch {
    const char* name;
    std::function<void()> act;
    int frames;  // until the blend is over
  };
  // The order matters: each switch leaves from the camera the one before arrived at, A, then B,
  // then A again.
  const Switch switches[] = {
      {"A to B, its own 0.5 s", [&] { b.gameObject().SetActive(true); }, 30},
      {"B to A, the default 2 s", [&] { b.gameObject().SetActive(false); }, 120},
      {"A to C, the default", [&] { c.gameObject().SetActive(true); }, 120},
  };
  for (const auto& s : switches) {
    SCOPED_TRACE(s.name);
    s.act();
    Frame();
    EXPECT_TRUE(brain->IsBlending());
    // Counting also runs the blend to its end, so the next switch starts from a settled camera.
    EXPECT_EQ(FramesUntilBlendEnds(), s.frames);
  }
  // The pair B to C applies when B is the live camera, so C is switched off for a frame to let B
  // take over before C returns with its higher priority.
  c.gameObject().SetActive(false);
  b.gameObject().SetActive(true);
  Frame();
  c.gameObject().SetActive(true);
  FramesUntilBlendEnds();
  Frame();
  EXPECT_FALSE(brain->IsBlending()) << "B to C is set to 0 s: a cut";
  EXPECT_THAT(cameraPosition(), IsNear(Vector3(0, 10, 0), 1e-5f));
}

struct FallBackCase {
  const char* name;
  // A plain function pointer takes lambdas without captures, which is why the world is passed in
  // as an argument.
  void (*takeOut)(World&, VirtualCamera&);
  // Zero where the next frame already sees the camera gone, one for a destroyed object, which
  // stays in place for the frame that follows the call.
  int lateFrames;  // frames the camera stays live after being taken out
};

// Takes WithParamInterface rather than TestWithParam because CameraTest already derives from
// ::testing::Test, and a second copy of that base would be ambiguous.
class CameraFallBackTest : public testing_support::CameraTest,
                           public ::testing::WithParamInterface<FallBackCase> {};

// High may be destroyed by the time the blend runs, yet the blend still leaves from where High
// stood. Middle has to win over Low, with 3 against 1, although Low was created first.
TEST_P(CameraFallBackTest, TakingOutTheLiveCameraFallsBackToTheNextByPriorityWithABlend) {
  MakeVirtual("Low", {0, 0, 0}, 1);
  auto& high = MakeVirtual("High", {10, 0, 0}, 5);
  auto& middle = MakeVirtual("Middle", {0, 0, 20}, 3);
  Frame();
  ASSERT_EQ(brain->liveCamera(), &high);
  GetParam().takeOut(world, high);
  Frame(GetParam().lateFrames);
  ASSERT_THAT(cameraPosition(), IsNear(Vector3(10, 0, 0), 1e-5f));
  Frame();
  EXPECT_EQ(brain->liveCamera(), &middle);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_THAT(cameraPosition(), IsNear(Vector3(10, 0, 0), 1e-5f));
  // Half of the 60 frames, where the easing is also at one half: midway between (10, 0, 0) and (0,
  // 0, 20).
  Frame(30);
  EXPECT_THAT(cameraPosition(), IsNear(Vector3(5, 0, 10), 1e-3f));
  EXPECT_EQ(FramesUntilBlendEnds(), 30);
  EXPECT_THAT(cameraPosition(), IsNear(Vector3(0, 0, 20), 1e-5f));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CameraFallBackTest,
    ::testing::Values(
        FallBackCase{"ObjectDeactivated",
                     [](World&, VirtualCamera& v) { v.gameObject().SetActive(false); }, 0},
        FallBackCase{"ComponentDisabled", [](World&, VirtualCamera& v) { v.SetEnabled(false); }, 0},
        FallBackCase{"ObjectDestroyed",
                     [](World& w, VirtualCamera& v) { w.Destroy(v.gameObject()); }, 1}),
    [](const ::testing::TestParamInfo<FallBackCase>& info) { return info.param.name; });

// A tie goes to the latest activation. B wins at first as the later one created; A wins once it
// has been switched off and on.
TEST_F(CameraBrainTest, OfEqualPrioritiesTheOneActivatedLastIsLive) {
  auto& a = MakeVirtual("A", {0, 0, 0}, 2);
  auto& b = MakeVirtual("B", {10, 0, 0}, 2);
  Frame();
  EXPECT_EQ(brain->liveCamera(), &b);
  a.gameObject().SetActive(false);
  // No frame runs between the two calls, so the order has to be kept at activation and not worked
  // out from what a frame sees.
  a.gameObject().SetActive(true);
  Frame();
  EXPECT_EQ(brain->liveCamera(), &a);
  EXPECT_TRUE(brain->IsBlending());
}

TEST_F(CameraBrainTest, ASwitchDuringABlendStartsFromWhereTheCameraStands) {
  auto& a = MakeVirtual("A", {0, 0, 0}, 1);
  auto& b = MakeVirtual("B", {10, 0, 0}, 5);
  b.gameObject().SetActive(false);
  Frame();
  b.gameObject().SetActive(true);
  // One frame for the switch at progress 0 and 30 more to reach progress 0.5.
  Frame(31);  // half way: the camera at x = 5
  const Vector3 halfWay = cameraPosition();
  ASSERT_THAT(halfWay, IsNear(Vector3(5, 0, 0), 1e-3f));
  b.gameObject().SetActive(false);
  Frame();
  EXPECT_EQ(brain->liveCamera(), &a);
  EXPECT_THAT(cameraPosition(), IsNear(halfWay, 1e-5f)) << "no jump back";
  // The new blend takes its full 60 frames from x = 5, not the time left of the old one, so its
  // middle is at 2.5.
  Frame(30);
  EXPECT_THAT(cameraPosition(), IsNear(Vector3(2.5f, 0, 0), 1e-3f));
  EXPECT_EQ(FramesUntilBlendEnds(), 30);
  EXPECT_THAT(cameraPosition(), IsNear(a.transform().position(), 1e-5f));
}

// Losing the live camera keeps the last pose. A later camera is blended to from that pose, unlike
// the very first one, which is cut to.
TEST_F(CameraBrainTest, WithNoLiveCameraTheCameraStaysAndTheNextOneIsBlendedTo) {
  auto& a = MakeVirtual("A", {0, 0, 0});
  Frame();
  a.gameObject().SetActive(false);
  Frame(5);
  EXPECT_EQ(brain->liveCamera(), nullptr);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_THAT(cameraPosition(), IsNear(Vector3(0, 0, 0), 1e-5f));
  MakeVirtual("B", {10, 0, 0});
  Frame();
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_THAT(cameraPosition(), IsNear(Vector3(0, 0, 0), 1e-5f));
}

// The expected rate equals the time scale, or 1 when the brain ignores the scale.
struct TimeCase {
  const char* name;
  float timeScale;
  bool ignoreTimeScale;
  float dampingRate;  // seconds of damping per real second
};

// Blends last their duration in real seconds, so a wait for one ends even while the game is
// paused; damping follows game time unless the brain ignores the time scale.
TEST_F(CameraBrainTest, BlendsRunOnUnscaledTimeAndDampingOnGameTimeUnlessTold) {
  const TimeCase cases[] = {
      {"paused", 0, false, 0},
      {"paused, damping unscaled", 0, true, 1},
      {"half speed", 0.5f, false, 0.5f},
      {"double speed", 2, false, 2},
  };
  auto& a = MakeVirtual("A", {0, 0, 0}, 1);
  auto& b = MakeVirtual("B", {10, 0, 0}, 5);
  auto& target = world.Create("Rider").transform();
  for (VirtualCamera* view : {&a, &b}) {
    view->SetFollow(&target);
    view->SetDamping(1);
  }
  Frame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    world.time().SetTimeScale(c.timeScale);
    brain->SetIgnoreTimeScale(c.ignoreTimeScale);
    // B has the higher priority and is live whenever a round starts, so switching it off makes A
    // the camera that is measured.
    auto& toggled = brain->liveCamera() == &b ? b : a;
    toggled.gameObject().SetActive(false);
    const float from = target.position().z;
    target.SetPosition({0, 0, from + 10});  // the new live camera, damped, lags behind
    Frame();
    // The same 60 frames at each time scale, even when paused.
    EXPECT_EQ(FramesUntilBlendEnds(), 60);
    // The frame of the switch counts too. At half speed this is about 0.508 s, and the camera
    // covers 10 * (1 - e^-0.508), about 3.99 of the 10 units; when paused it covers none.
    const float dampedSeconds = c.dampingRate * 61 / 60;  // its 61 frames of 1/60 s
    EXPECT_NEAR(brain->liveCamera()->transform().position().z - from, 10 * (1 - std::exp(-dampedSeconds)),
                0.01f);
    toggled.gameObject().SetActive(true);
    world.time().SetTimeScale(1);
    // With a damping of 1, ten seconds shrink a gap of 10 to about 0.0005, well inside the next
    // round's tolerance of 0.01.
    Frame(600);  // ten seconds: both cameras have caught up
  }
}

TEST_F(CameraBrainTest, RejectsSettingsOutsideTheirRanges) {
  auto& v = MakeVirtual("A", {0, 0, 0});
  // Both ends of the field of view, 0 and 180, are out of range, as is a near plane at 0 or beyond
  // the far one. Negative durations are refused, while 0 is a valid cut.
  const std::function<void()> faults[] = {
      [&] { camera->SetFieldOfView(0); },      [&] { camera->SetFieldOfView(180); },
      [&] { camera->SetClipPlanes(0, 10); },   [&] { camera->SetClipPlanes(5, 1); },
      [&] { v.SetFieldOfView(-10); },          [&] { v.SetDamping({0, -1, 0}); },
      [&] { brain->blends().SetDefault(-1); }, [&] { brain->blends().Set("A", "B", -0.5f); },
  };
  for (size_t i = 0; i < std::size(faults); ++i)
    EXPECT_THROW(faults[i](), std::invalid_argument) << "case " << i;
  // A refused call has to leave the former value in place, so the defaults are still there after
  // all the faults.
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 60);
  EXPECT_FLOAT_EQ(camera->nearClipPlane(), 0.3f);
  EXPECT_FLOAT_EQ(brain->blends().defaultSeconds(), CameraBlends::kDefaultSeconds);
}

}  // namespace
}  // namespace engine
