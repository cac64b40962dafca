/*
 * Poses a rider built from plain objects and checks where its parts point. A test sets the bend
 * and plays a state on the bike's animator, steps a manual clock, then reads either the angles
 * RiderPose shows or a part's direction in the rider's frame. Poses ease in over time, so frames
 * must run between playing a state and checking it; the checks cover settled poses, the trick's
 * spin, frame rate, hidden figures, allocations and destroyed parts.
 */
#include "presentation/rider_pose.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator_controller.h"
#include "engine/math/mathf.h"
#include "engine/loop/clock.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "tests/support/allocation_counter.h"

namespace presentation {
namespace {

using engine::Vector3;

// The states a rider's animator has; the test plays them directly.
std::shared_ptr<const engine::AnimatorController> PoseMachine() {
  // No transitions are added, so a state that is played holds until the test plays another.
  auto machine = std::make_shared<engine::AnimatorController>();
  machine->AddFloat("bend");
  for (const char* state : {"Idle", "Ground", "Air", "Trick", "Win", "Dead"}) machine->AddState(state);
  return machine;
}

// A rider's upright visual as the rider templates lay it out: turned upright under its parent,
// the bike, and two figures (the second hidden, as a skin not chosen) with a torso carrying the
// arms, and legs from the hips, each part at its riding rest pose.
struct PosedRider {
  PosedRider() {
    world.scenes().CreateScene("Game");
    rider = &world.Create("Rider");
    visual = &world.Create("Visual", &rider->transform());
    visual->transform().SetLocalEulerAngles({0, 0, 90});
    bike = &world.Create("Bike", &visual->transform()).AddComponent<engine::Animator>(PoseMachine());
    figure = &world.Create("Figure", &visual->transform());
    torso = &Part("Torso", *figure, {0, 0.8f, -0.25f}, {30, 0, 0});
    leftArm = &Part("LeftArm", *torso, {-0.23f, 0.48f, 0}, {-85, 0, 0});
    rightArm = &Part("RightArm", *torso, {0.23f, 0.48f, 0}, {-85, 0, 0});
    leftLeg = &Part("LeftLeg", *figure, {-0.14f, 0.8f, -0.25f}, {-35, 0, 0});
    rightLeg = &Part("RightLeg", *figure, {0.14f, 0.8f, -0.25f}, {-35, 0, 0});
    pose = &visual->AddComponent<RiderPose>();
    pose->animator = bike;
    pose->bike = &bike->gameObject();
    pose->figures.push_back({figure, torso, leftArm, rightArm, leftLeg, rightLeg});
    otherFigure = &world.Create("OtherFigure", &visual->transform());
    engine::GameObject& otherTorso = Part("Torso", *otherFigure, {0, 0.8f, -0.25f}, {30, 0, 0});
    otherArm = &Part("LeftArm", otherTorso, {-0.23f, 0.48f, 0}, {-85, 0, 0});
    // This figure has a torso and one arm; the null entries also check that a figure may lack
    // parts.
    pose->figures.push_back({otherFigure, &otherTorso, otherArm, nullptr, nullptr, nullptr});
    otherFigure->SetActive(false);
    // One frame at rest, so the pose has started before a test plays a state.
    Frames(1, 60);
  }

  engine::GameObject& Part(const char* name, engine::GameObject& parent, const Vector3& at, const Vector3& degrees) {
    engine::GameObject& part = world.Create(name, &parent.transform());
    part.transform().SetLocalPosition(at);
    part.transform().SetLocalEulerAngles(degrees);
    return part;
  }

  void Frames(int count, int perSecond) {
    for (int i = 0; i < count; ++i) {
      clock.Advance(1.0 / perSecond);
      world.loop().RunFrame();
    }
  }
  // Rounds to whole frames, since a product just under a whole number would lose a frame if cut:
  // 0.1 s is 3 frames at 30 a second and 12 at 120.
  void Seconds(float seconds, int perSecond = 60) { Frames(static_cast<int>(std::lround(seconds * perSecond)), perSecond); }

  // A direction of `part` in the rider's frame, where the visual's rest is upright (y up, z ahead).
  Vector3 InRider(const engine::GameObject& part, const Vector3& local) const {
    // The part's rotation takes the direction into the world, the rider's inverse takes out the
    // rider's own turn, and -90 about z undoes the visual's rest turn. The resting visual's up
    // thus goes from (0, 1, 0) to (-1, 0, 0) and back to (0, 1, 0).
    const Vector3 world = part.transform().rotation() * local;
    return engine::Quaternion::Euler(0, 0, -90) * rider->transform().InverseTransformDirection(world);
  }

  engine::ManualClock clock;
  // Declared after the clock it is built on, so it is also destroyed before it.
  engine::World world{clock};
  engine::GameObject* rider = nullptr;
  engine::GameObject* visual = nullptr;
  engine::Animator* bike = nullptr;
  engine::GameObject *figure = nullptr, *torso = nullptr, *leftArm = nullptr, *rightArm = nullptr;
  engine::GameObject *leftLeg = nullptr, *rightLeg = nullptr;
  engine::GameObject *otherFigure = nullptr, *otherArm = nullptr;
  RiderPose* pose = nullptr;
};

TEST(RiderPose, EachStateShowsItsPoseOnceSettled) {
  // One rider goes through all the cases in order, so each pose is reached from the one before it
  // and must leave nothing of that one behind.
  PosedRider t;
  struct Case {
    const char* state;
    float bend;
    const char* shows;
    std::function<void(PosedRider&)> check;
  };
  const Case cases[] = {
      {"Ground", 0, "upright, seated", [](PosedRider& t) {
         EXPECT_GT(t.InRider(*t.visual, Vector3::Up()).y, 0.999f);
         // An arm's down runs along the arm. At rest the torso's 30 degrees and the arm's -85 add
         // up to -55, which points it ahead by sin 55, about 0.82.
         EXPECT_GT(t.InRider(*t.leftArm, Vector3::Down()).z, 0.5f);  // reaching for the handlebar
       }},
      {"Ground", 1, "leaning right with the bike", [](PosedRider& t) {
         // A full bend leans 25 degrees, so up moves sideways by sin 25, about 0.42; the half bend
         // below gives 12.5 degrees to the other side.
         EXPECT_NEAR(t.InRider(*t.visual, Vector3::Up()).x, std::sin(25 * engine::Mathf::Deg2Rad), 0.01f);
         EXPECT_GT(t.InRider(t.bike->gameObject(), Vector3::Up()).x, 0.4f);
       }},
      {"Ground", -0.5f, "leaning a little left", [](PosedRider& t) {
         EXPECT_NEAR(t.InRider(*t.visual, Vector3::Up()).x, -std::sin(12.5f * engine::Mathf::Deg2Rad), 0.01f);
       }},
      {"Air", 0, "tucked: torso down, knees up", [](PosedRider& t) {
         // Shown angles are added to the rest pose: 20 on the torso's resting 30 makes 50 degrees,
         // past the 45 the next check asks for.
         EXPECT_NEAR(t.pose->Shown().torsoPitch, 20, 0.1f);
         EXPECT_GT(t.InRider(*t.torso, Vector3::Up()).z, std::sin(45 * engine::Mathf::Deg2Rad));
         // A leg rests 35 degrees ahead of straight down, so passing 60 means the knees really
         // came up.
         EXPECT_GT(t.InRider(*t.leftLeg, Vector3::Down()).z, std::sin(60 * engine::Mathf::Deg2Rad));
       }},
      {"Win", 0, "arms up", [](PosedRider& t) {
         EXPECT_GT(t.InRider(*t.leftArm, Vector3::Down()).y, 0.8f);
         EXPECT_GT(t.InRider(*t.rightArm, Vector3::Down()).y, 0.8f);
         EXPECT_LT(t.InRider(*t.leftArm, Vector3::Down()).x, 0);  // spread apart
         EXPECT_GT(t.InRider(*t.rightArm, Vector3::Down()).x, 0);
       }},
      {"Dead", 1, "the bike on its side, the rider thrown off, no lean", [](PosedRider& t) {
         // The bike falls to one side and the figure to the other, hence the opposite signs.
         EXPECT_GT(t.InRider(t.bike->gameObject(), Vector3::Up()).x, 0.99f);
         EXPECT_LT(t.InRider(*t.figure, Vector3::Up()).x, -0.99f);
         // The bend is still 1 in this case, so a lean of zero shows that the dead state overrides
         // it.
         EXPECT_NEAR(t.pose->Shown().lean, 0, 0.01f);
       }},
      {"Trick", 0, "a whole spin, facing ahead again", [](PosedRider& t) {
         // No spin at all would pass this too; the trick test below looks at the half-way point.
         EXPECT_GT(t.InRider(*t.visual, Vector3::Forward()).z, 0.999f);
       }},
  };
  for (const Case& c : cases) {
    t.bike->SetFloat("bend", c.bend);
    t.bike->Play(c.state);
    t.Seconds(2);
    SCOPED_TRACE(std::string(c.state) + ": " + c.shows);
    c.check(t);
  }
}

TEST(RiderPose, ATrickSpinsOnceOverItsTimeAndTheLandingEndsIt) {
  PosedRider t;
  t.bike->Play("Trick");
  t.Seconds(t.pose->trickSeconds / 2);
  EXPECT_LT(t.InRider(*t.visual, Vector3::Forward()).z, -0.95f);  // half way round: facing back
  t.Seconds(t.pose->trickSeconds / 2);
  EXPECT_GT(t.InRider(*t.visual, Vector3::Forward()).z, 0.999f);
  // The animator is already in this state, so the pose has to notice the replay itself and not a
  // change of state.
  t.bike->Play("Trick");  // the next trick starts its own spin
  t.Seconds(t.pose->trickSeconds / 4);
  // The spin eases in and out as t * t * (3 - 2t): at a quarter of the time that is 0.0625 * 2.5 =
  // 0.156 of a turn, about 56 degrees. The tolerance of 5 leaves room for rounding to whole
  // frames.
  EXPECT_NEAR(t.pose->Shown().spin, 360 * 0.25f * 0.25f * (3 - 0.5f), 5);
  t.bike->Play("Ground");
  t.Frames(1, 60);
  // Exactly zero after a single frame: landing drops the spin at once and does not ease it back.
  EXPECT_EQ(t.pose->Shown().spin, 0);
}

TEST(RiderPose, PosesEaseAtTheSamePaceWhateverTheFrameRate) {
  // Three riders posed side by side, each at its own frame rate over the same game time.
  struct Run {
    int perSecond;
    RiderPose::Angles shown;
  };
  Run runs[] = {{30, {}}, {60, {}}, {120, {}}};
  for (Run& run : runs) {
    PosedRider fresh;
    fresh.bike->SetFloat("bend", 1);
    fresh.bike->Play("Win");
    // Short enough to catch the pose half way; once settled, the rates would agree even if the
    // easing depended on the frame count.
    fresh.Seconds(0.1f, run.perSecond);
    run.shown = fresh.pose->Shown();
  }
  for (const Run& run : runs) {
    EXPECT_GT(run.shown.armPitch, 10) << run.perSecond;   // on its way ...
    EXPECT_LT(run.shown.armPitch, 90) << run.perSecond;   // ... not there yet
    EXPECT_NEAR(run.shown.armPitch, runs[1].shown.armPitch, 0.5f) << run.perSecond;
    EXPECT_NEAR(run.shown.torsoPitch, runs[1].shown.torsoPitch, 0.5f) << run.perSecond;
  }
}

TEST(RiderPose, AFigureShownLaterTakesThePoseAtOnce) {
  PosedRider t;
  t.bike->Play("Win");
  t.Seconds(2);  // settled: the parts are left alone from here
  EXPECT_GT(t.InRider(*t.otherArm, Vector3::Down()).z, 0.5f);  // hidden: still at rest
  t.figure->SetActive(false);
  t.otherFigure->SetActive(true);
  t.Frames(1, 60);
  // One frame is enough: the newly shown figure gets the settled angles directly, without easing
  // up from rest. If a settled pose were not written again here, this arm would still reach ahead.
  EXPECT_GT(t.InRider(*t.otherArm, Vector3::Down()).y, 0.8f);
}

TEST(RiderPose, APoseFrameAllocatesNothing) {
  PosedRider t;
  t.bike->Play("Air");
  t.Frames(1, 60);
  // Counts from here, after a frame has run, so first-time allocations stay out. Calling
  // LateUpdate directly keeps the rest of the loop out too.
  engine::testing_support::AllocationScope scope;
  for (int i = 0; i < 10; ++i) t.pose->LateUpdate();
  EXPECT_EQ(scope.count(), 0u);
}

TEST(RiderPose, PartsOrAnAnimatorGoneLeaveTheRestPosedAndTheRiderAtRest) {
  PosedRider t;
  t.bike->SetFloat("bend", 1);
  t.bike->Play("Win");
  t.Seconds(1);
  t.world.DestroyImmediate(*t.leftArm);
  // The pose's fields still refer to both destroyed objects, so the frames that follow must pass
  // over the arm and treat the missing animator as riding with no bend.
  t.world.DestroyImmediate(t.bike->gameObject());
  t.Seconds(2);
  EXPECT_NEAR(t.pose->Shown().armPitch, 0, 0.1f);  // no animator: back to the riding pose
  EXPECT_GT(t.InRider(*t.visual, Vector3::Up()).y, 0.999f);
  EXPECT_GT(t.InRider(*t.rightArm, Vector3::Down()).z, 0.5f);
}

}  // namespace
}  // namespace presentation
