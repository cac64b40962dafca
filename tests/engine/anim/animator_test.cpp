/*
 * Drives an animator state machine frame by frame and checks its parameters, transitions, fades
 * and warnings. The tests share one controller description, set parameters on an animator in a
 * test world, run frames and then read the current state back. Parameters only take effect on the
 * state when a frame runs, while Play and CrossFade change it at once. The last test needs no
 * world: it checks that a controller refuses bad input while it is being built.
 */
#include <functional>
#include <memory>
#include <stdexcept>

#include <gmock/gmock.h>

#include "engine/anim/animator.h"
#include "engine/log/capture.h"
#include "tests/engine/scene/scene_fixture.h"

namespace engine {
namespace {

// Ids are hashed at compile time, and the accessors take either such an id or the name.
constexpr int kBend = Animator::StringToHash("bend");
constexpr int kIsWin = Animator::StringToHash("isWin");

// A rider's machine: ground and air states, a trick variant of the air, and a death from anywhere.
std::shared_ptr<const AnimatorController> RiderController() {
  // Ground is added first and is where the animator starts. The two air transitions ask for
  // opposite values of isAirTrick, so at most one of them can hold. The default bend of 0.25 is
  // below the 0.5 limit, so isWin alone is enough to reach Win until a test raises bend.
  auto controller = std::make_shared<AnimatorController>();
  controller->AddBool("isWin")
      .AddBool("isDead")
      .AddBool("isAirTrick")
      .AddTrigger("isGroundMoving")
      .AddTrigger("isAirMoving")
      .AddFloat("bend", 0.25f)
      .AddState("Ground")
      .AddState("Air")
      .AddState("AirTrick")
      .AddState("Win")
      .AddState("Dead")
      .AddAnyStateTransition("Dead", {AnimatorCondition::If("isDead")}, 0.2f)
      .AddTransition("Ground", "Air",
                     {AnimatorCondition::If("isAirMoving"), AnimatorCondition::IfNot("isAirTrick")}, 0.2f)
      .AddTransition("Ground", "AirTrick",
                     {AnimatorCondition::If("isAirMoving"), AnimatorCondition::If("isAirTrick")})
      .AddTransition("Air", "Ground", {AnimatorCondition::If("isGroundMoving")})
      .AddTransition("Ground", "Win",
                     {AnimatorCondition::If("isWin"), AnimatorCondition::Less("bend", 0.5f)});
  return controller;
}

class AnimatorTest : public testing_support::WorldTest {
 protected:
  // The world belongs to the base class, so it is already built when this initializer runs, and it
  // owns the component referred to here.
  Animator& animator = world.Create("Bike").AddComponent<Animator>(RiderController());
};

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndReadBackByNameOrId) {
  EXPECT_FALSE(animator.GetBool("isWin"));
  EXPECT_FLOAT_EQ(animator.GetFloat(kBend), 0.25f);
  animator.SetBool(kIsWin, true);
  animator.SetFloat("bend", -0.75f);
  animator.SetTrigger("isAirMoving");
  EXPECT_TRUE(animator.GetBool("isWin"));
  EXPECT_FLOAT_EQ(animator.GetFloat("bend"), -0.75f);
  // GetBool also reads a trigger, which counts as true from the moment it is set until it is
  // consumed or reset.
  EXPECT_TRUE(animator.GetBool(Animator::StringToHash("isAirMoving")));
  animator.ResetTrigger(Animator::StringToHash("isAirMoving"));
  EXPECT_FALSE(animator.GetBool("isAirMoving"));
}

TEST_F(AnimatorTest, UnknownParametersAndOnesOfAnotherKindWarnOnceAndChangeNothing) {
  ScopedLogCapture log;
  EXPECT_FALSE(animator.GetBool("Speed"));
  EXPECT_FALSE(animator.GetBool("Speed"));
  EXPECT_FLOAT_EQ(animator.GetFloat(12345), 0);
  animator.SetFloat("isWin", 1);
  animator.SetTrigger("bend");
  EXPECT_FALSE(animator.GetBool("isWin"));
  EXPECT_FLOAT_EQ(animator.GetFloat("bend"), 0.25f);
  // Five bad calls give four warnings, since the second read of 'Speed' repeats the first. An id
  // that matches no parameter has no name to show, so the message gives the number.
  EXPECT_THAT(log->Texts(LogLevel::Warning),
              testing::ElementsAre("Animator on 'Bike' has no bool parameter 'Speed'",
                                   "Animator on 'Bike' has no float parameter with id 12345",
                                   "Animator on 'Bike' has no float parameter 'isWin'",
                                   "Animator on 'Bike' has no trigger parameter 'bend'"));
}

TEST_F(AnimatorTest, ATransitionConsumesItsTriggerAndOthersWaitUntilTaken) {
  animator.SetTrigger("isGroundMoving");  // no transition from Ground asks for it
  Frame();
  EXPECT_EQ(animator.currentStateName(), "Ground");
  EXPECT_TRUE(animator.GetBool("isGroundMoving"));

  animator.SetTrigger("isAirMoving");
  Frame();
  EXPECT_EQ(animator.currentStateName(), "Air");
  EXPECT_EQ(animator.currentStateHash(), Animator::StringToHash("Air"));
  EXPECT_FALSE(animator.GetBool("isAirMoving"));

  Frame();  // the waiting trigger takes the rider back at once
  EXPECT_EQ(animator.currentStateName(), "Ground");
  EXPECT_FALSE(animator.GetBool("isGroundMoving"));
}

TEST_F(AnimatorTest, TheFirstTransitionWhoseConditionsAllHoldIsTaken) {
  struct Case {
    bool trick;
    float bend;
    bool win;
    const char* state;
  };
  // The last two rows leave the trigger unset, so neither air transition can hold and only the Win
  // transition is in play. Its condition is a strict limit on bend: 0 is below 0.5 and passes, 0.6
  // is not and the state stays Ground.
  const Case cases[] = {{false, 0, false, "Air"},
                        {true, 0, false, "AirTrick"},
                        {false, 0, true, "Win"},
                        {false, 0.6f, true, "Ground"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // Setting a controller starts again from Ground. Without it the second row would begin in Air,
    // which has no transition on isAirMoving.
    animator.SetController(RiderController());
    animator.SetBool("isAirTrick", c.trick);
    animator.SetFloat("bend", c.bend);
    animator.SetBool("isWin", c.win);
    if (!c.win) animator.SetTrigger("isAirMoving");
    Frame();
    EXPECT_EQ(animator.currentStateName(), c.state);
  }
}

TEST_F(AnimatorTest, ACrossFadeShiftsTheWeightOverItsDurationOfGameTime) {
  animator.SetTrigger("isAirMoving");
  Frame();
  EXPECT_TRUE(animator.isInTransition());
  EXPECT_EQ(animator.previousStateName(), "Ground");
  // The frame that takes the transition starts the fade at weight 0. Six more frames of 1/60 s
  // make 0.1 s, half of the fade.
  EXPECT_FLOAT_EQ(animator.transitionWeight(), 0);
  Frame(6);  // 0.1 s of the 0.2 s fade
  EXPECT_NEAR(animator.transitionWeight(), 0.5f, 1e-3f);
  EXPECT_NEAR(animator.stateSeconds(), 0.1f, 1e-3f);
  // This brings the total to 13 frames, about 0.217 s, which is past the 0.2 s fade with a frame
  // to spare for rounding.
  Frame(7);
  EXPECT_FALSE(animator.isInTransition());
  EXPECT_EQ(animator.previousStateName(), "");
  EXPECT_FLOAT_EQ(animator.transitionWeight(), 1);
}

TEST_F(AnimatorTest, AnAnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
  // The flag stays true, so the transition's condition holds on every later frame as well. If it
  // were taken again, stateSeconds would drop back to 0 instead of reaching 0.5 s after 30 frames.
  animator.SetBool("isDead", true);
  Frame();
  EXPECT_EQ(animator.currentStateName(), "Dead");
  Frame(30);
  EXPECT_EQ(animator.currentStateName(), "Dead");
  EXPECT_NEAR(animator.stateSeconds(), 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, CodeCanSetTheStateAndAnUnknownOneWarns) {
  // No frame runs in this test, so the new state must be visible as soon as the call returns.
  animator.CrossFade("Win", 0.5f);
  EXPECT_EQ(animator.currentStateName(), "Win");
  EXPECT_EQ(animator.previousStateName(), "Ground");
  // Play switches without a fade and also ends the one CrossFade has just begun.
  animator.Play("Air");
  EXPECT_FALSE(animator.isInTransition());
  ScopedLogCapture log;
  animator.Play("Flying");
  EXPECT_EQ(animator.currentStateName(), "Air");
  EXPECT_TRUE(log->Contains("Animator on 'Bike' has no state 'Flying'"));
}

TEST(AnimatorControllerTest, BuildingMistakesNameWhatIsWrong) {
  struct Case {
    std::function<void(AnimatorController&)> build;
    const char* message;
  };
  const Case cases[] = {
      {[](auto& c) { c.AddBool("a").AddFloat("a"); },
       "AnimatorController: the parameter 'a' is already there"},
      {[](auto& c) { c.AddState(""); }, "AnimatorController: a state needs a name"},
      {[](auto& c) { c.AddState("A").AddTransition("A", "B", {}); }, "AnimatorController: no state 'B'"},
      {[](auto& c) { c.AddState("A").AddAnyStateTransition("A", {AnimatorCondition::If("x")}); },
       "AnimatorController: no parameter 'x'"},
      {[](auto& c) {
         // The trigger and the state both exist, so the refusal can only come from the kind of
         // condition.
         c.AddTrigger("t").AddState("A").AddAnyStateTransition("A", {AnimatorCondition::IfNot("t")});
       },
       "AnimatorController: the trigger parameter 't' cannot be used with IfNot"},
      {[](auto& c) {
         c.AddBool("b").AddState("A").AddAnyStateTransition("A", {AnimatorCondition::Greater("b", 0)});
       },
       "AnimatorController: the bool parameter 'b' cannot be used with Greater"},
      {[](auto& c) { c.AddState("A").AddAnyStateTransition("A", {}, -1); },
       "AnimatorController: the transition to 'A' needs a duration of 0 s or more"},
  };
  for (const Case& c : cases) {
    // Rows reuse names such as 'A' and 'a', so each one needs an empty controller to avoid a
    // duplicate name error.
    AnimatorController controller;
    try {
      c.build(controller);
      // Reached only when the build did not throw.
      ADD_FAILURE() << "no error for: " << c.message;
    } catch (const std::invalid_argument& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace engine
