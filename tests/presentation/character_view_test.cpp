/*
 * Exercises what a rider's view shows: leaning, landing dust, animator states and the boost trail.
 * Calls on the view set targets, flags and triggers at once, while easing, state transitions and
 * the trail fade move on with each Frame, so many tests check both before and after one. Bike and
 * figure have separate animators that must agree, hence the paired "bike/figure" strings. The
 * trail tests extend the same fixture and follow a fade of half a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/math/quaternion.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "tests/presentation/views_fixture.h"

namespace presentation {
namespace {

using testing_support::AuthoredTrail;

class CharacterViewTest : public testing_support::ViewsTest {
 protected:
  CharacterViewTest() : view(MakeRider<BotView>()) {}

  // Both animators' values of a parameter, "bike/figure".
  std::string Both(const char* parameter) const {
    // std::to_string turns a bool into "1" or "0", so "1/0" would mean that only the bike has the
    // parameter set.
    return std::to_string(bike->GetBool(parameter)) + "/" + std::to_string(figure->GetBool(parameter));
  }
  std::string States() const { return bike->currentStateName() + "/" + figure->currentStateName(); }

  BotView& view;
};

TEST_F(CharacterViewTest, ALeanEasesAQuarterOfTheWayAFrameWhileItsTargetDecaysByOneASecondToUpright) {
  // Input is divided by bendCoef to give the target: 35 yields 0.5, so a full lean takes 70.
  view.BendCharacter(35);
  EXPECT_FLOAT_EQ(view.BendTarget(), 0.5f);
  float shown = 0, target = 0.5f;
  int decayingFrames = 0;
  for (int frame = 0; frame < 60; ++frame) {
    Frame();
    // The expected lean moves before the target decays, and the order matters: the first frame
    // gives 0 + (0.5 - 0) * 0.25 = 0.125, using the target as it was before that frame's decay.
    shown += (target - shown) * 0.25f;
    // Decay stops once the target is within 0.05 of upright, so it comes to rest slightly off
    // zero. The last step can overshoot that limit by less than one frame's decay, which the
    // bounds after the loop allow for.
    if (target > 0.05f) {
      target -= kFrameSeconds;
      ++decayingFrames;
    }
    ASSERT_NEAR(view.CurrentBend(), shown, 1e-5) << frame;
    ASSERT_NEAR(view.BendTarget(), target, 1e-5) << frame;
    ASSERT_FLOAT_EQ(bike->GetFloat("bend"), view.CurrentBend()) << frame;
    ASSERT_FLOAT_EQ(figure->GetFloat("bend"), view.CurrentBend()) << frame;
  }
  EXPECT_EQ(decayingFrames, 27);  // (0.5 - 0.05) at 1 a second
  EXPECT_LE(view.BendTarget(), 0.05f);
  EXPECT_GT(view.BendTarget(), 0.05f - kFrameSeconds);
}

TEST_F(CharacterViewTest, BendInputsAddUpWithinMinusOneToOneAndALeftLeanDecaysTowardsUprightToo) {
  struct Case {
    std::vector<float> inputs;
    float target;
  };
  // Clamping happens on each input, not on the sum: 70, 70, -35 goes 1, 1, 0.5, where a clamp at
  // the end would turn 1.5 into 1. In the last case -35 gives -0.5 and 14 adds 0.2, leaving -0.3.
  const Case cases[] = {
      {{100}, 1},            // a sliding bot's frame leans it all the way at once
      {{-100}, -1},
      {{70, 70, -35}, 0.5f},  // held at 1 before the step back
      {{-35, 14}, -0.3f},
  };
  for (const Case& c : cases) {
    // Feeding back the negated target times bendCoef cancels it exactly, so each case starts from
    // 0 without a new view.
    view.BendCharacter(-view.BendTarget() * view.bendCoef);  // upright again
    for (float input : c.inputs) view.BendCharacter(input);
    EXPECT_NEAR(view.BendTarget(), c.target, 1e-5) << c.target;
  }
  // Carries on from the last case's target of -0.3. No frame has run so far, so the shown lean
  // starts at 0 and this one takes it to about -0.075.
  Frame();
  EXPECT_NEAR(view.BendTarget(), -0.3f + kFrameSeconds, 1e-5);
  EXPECT_LT(view.CurrentBend(), 0);
}

TEST_F(CharacterViewTest, ALandingPuffsOneDustCopyAtTheAnchorAndFiresTheGroundTriggerOnceOnBoth) {
  view.StartGroundMovement();
  EXPECT_EQ(dustMade, 1);
  ASSERT_NE(lastDust, nullptr);
  EXPECT_EQ(lastDust->transform().position(), engine::Vector3(3, 0.5f, 7));
  EXPECT_EQ(lastDust->transform().rotation(), engine::Quaternion::Identity());
  EXPECT_EQ(lastDust->transform().parent(), nullptr);  // it stays where the rider landed
  // The trigger stays set until an animator uses it, so it can be read here before the frame and
  // is gone after it.
  EXPECT_EQ(Both("isGroundMoving"), "1/1");
  Frame();
  EXPECT_EQ(States(), "Ground/Ground");
  EXPECT_EQ(Both("isGroundMoving"), "0/0");  // taken by the one transition: fired once
  EXPECT_EQ(dustMade, 1);
}

TEST_F(CharacterViewTest, ATrickTakeOffSetsTheTrickFlagForItsAirTriggerAndTheNextOrdinaryOneClearsIt) {
  view.StartAirMovement(true);
  // Unlike the triggers, this is a lasting flag: it picks between Trick and Air when the air
  // trigger is taken, and holds its value until the next take-off writes it.
  EXPECT_EQ(Both("isAirTrick"), "1/1");
  Frame();
  EXPECT_EQ(States(), "Trick/Trick");
  view.StartGroundMovement();
  // This frame lets both animators take the landing before the next take-off is asked for.
  Frame();
  view.StartAirMovement(false);
  EXPECT_EQ(Both("isAirTrick"), "0/0");
  Frame();
  EXPECT_EQ(States(), "Air/Air");
}

TEST_F(CharacterViewTest, WinningAndDyingShowOnBothAnimators) {
  view.SetWinState(true);
  EXPECT_EQ(Both("isWin"), "1/1");
  view.SetWinState(false);
  EXPECT_EQ(Both("isWin"), "0/0");
  // Checked before the death call, to show that winning and un-winning left this flag alone.
  EXPECT_EQ(Both("isDead"), "0/0");
  view.SetDeathState();
  EXPECT_EQ(Both("isDead"), "1/1");
}

TEST_F(CharacterViewTest, AViewWithoutItsAnimatorsDustOrTrailStillTakesEveryCall) {
  // Each part is optional, so the view has to test each one before using it. The frame at the end
  // matters as well, because the lean is passed to the animators during the update and not in
  // BendCharacter.
  view.bikeAnimator.Reset();
  view.playerAnimator.Reset();
  view.dustParticles = nullptr;
  view.trailRenderer.Reset();
  view.StartGroundMovement();
  view.StartAirMovement(true);
  view.SetWinState(true);
  view.SetDeathState();
  view.ActivateTrail();
  view.BendCharacter(10);
  Frame();
  EXPECT_EQ(dustMade, 0);
}

class TrailFadeTest : public CharacterViewTest {
 protected:
  // The fade shortens the trail by moving the time of alpha key 1, so this one number tells how
  // far it has got.
  float KeyTime() const { return trail->colorGradient().alphaKeys()[1].time; }
  // Frames until the trail hides, at most `seconds`; returns the frames run.
  int RunUntilHidden(float seconds) {
    int frames = 0;
    // The time limit keeps a trail that never hides from looping for ever; the caller then sees it
    // still active or too many frames counted.
    while (trail->gameObject().activeSelf() && frames * kFrameSeconds < seconds) {
      Frame();
      ++frames;
    }
    return frames;
  }
};

TEST_F(TrailFadeTest, TheTrailShowsAndMovesItsAlphaKeyToTheEndValueThenHidesWithItsGradientAsAuthored) {
  EXPECT_FALSE(trail->gameObject().activeSelf());  // hidden from the start
  view.ActivateTrail();
  EXPECT_TRUE(trail->gameObject().activeSelf());
  EXPECT_EQ(trail->colorGradient(), AuthoredTrail());
  float last = KeyTime();
  for (int frame = 0; frame < 15; ++frame) {
    Frame();
    EXPECT_LE(KeyTime(), last);
    last = KeyTime();
  }
  // Fifteen frames are about half of the fade, so the key must have left its start at 1 without
  // having reached the end value of 0.1.
  EXPECT_LT(KeyTime(), 1);
  EXPECT_GT(KeyTime(), 0.1f);
  EXPECT_EQ(trail->colorGradient().alphaKeys()[0], AuthoredTrail().alphaKeys()[0]);  // only key 1 moves
  EXPECT_EQ(trail->colorGradient().alphaKeys()[1].alpha, 0);                        // by its time, not its alpha
  const int more = RunUntilHidden(1);
  // Two frames of slack cover the frame in which the fade starts and the one in which it notices
  // its end.
  EXPECT_NEAR((15 + more) * kFrameSeconds, 0.5f, 2 * kFrameSeconds);
  EXPECT_FALSE(trail->gameObject().activeSelf());
  EXPECT_EQ(trail->colorGradient(), AuthoredTrail());
}

TEST_F(TrailFadeTest, ABoostDuringAFadeStartsItAgainFromTheAuthoredGradient) {
  view.ActivateTrail();
  // Twenty frames are about two thirds of the fade. If the first fade were still running, it would
  // hide the trail some ten frames after the second call, well short of the half second expected
  // below.
  for (int frame = 0; frame < 20; ++frame) Frame();
  view.ActivateTrail();
  EXPECT_EQ(trail->colorGradient(), AuthoredTrail());
  const int frames = RunUntilHidden(1);
  EXPECT_NEAR(frames * kFrameSeconds, 0.5f, 2 * kFrameSeconds);  // the first fade no longer ends it
  EXPECT_EQ(trail->colorGradient(), AuthoredTrail());
}

TEST_F(TrailFadeTest, AGradientWithoutTheMovingKeyShowsAndHidesUnchanged) {
  // No alpha key has this index, so there is nothing to move, yet the timed hiding must still take
  // place.
  view.indexOfAlphaKey = 5;
  view.ActivateTrail();
  Frame();
  EXPECT_EQ(trail->colorGradient(), AuthoredTrail());
  RunUntilHidden(1);
  EXPECT_FALSE(trail->gameObject().activeSelf());
}

TEST_F(TrailFadeTest, ATrailOrViewDestroyedDuringTheFadeEndsItQuietly) {
  view.ActivateTrail();
  Frame();
  world.DestroyImmediate(*trail);
  // Forty frames outlast the half-second fade, so its steps and its end would both fall after the
  // trail is gone.
  for (int frame = 0; frame < 40; ++frame) Frame();

  // The view goes while a trail elsewhere fades: the fade never touches the gone view again.
  engine::GameObject& other = world.CreateInScene("Other trail", world.persistentScene());
  auto& otherTrail = other.AddComponent<engine::TrailRenderer>();
  otherTrail.SetColorGradient(AuthoredTrail());
  view.trailRenderer = otherTrail;
  view.ActivateTrail();
  Frame();
  const float stopped = otherTrail.colorGradient().alphaKeys()[1].time;
  world.DestroyImmediate(*root);
  // The fixture's pointer is cleared because the object it named no longer exists.
  root = nullptr;
  for (int frame = 0; frame < 40; ++frame) Frame();
  // The key stays where the fade left it and the trail stays active: with its view gone, the fade
  // neither moves on nor runs its closing step of hiding the trail.
  EXPECT_EQ(otherTrail.colorGradient().alphaKeys()[1].time, stopped);
  EXPECT_TRUE(other.activeSelf());
}

}  // namespace
}  // namespace presentation
