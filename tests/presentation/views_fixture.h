#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/gradient.h"
#include "engine/anim/particle_effect.h"
#include "engine/anim/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "presentation/bot_view.h"
#include "presentation/player_view.h"
#include "tests/race/input/touch_world.h"

namespace presentation::testing_support {

// A rider's animator machine: the view's parameters, and a state for each way the rider moves,
// so a frame shows which trigger was taken.
inline std::shared_ptr<const engine::AnimatorController> RiderMachine() {
  auto machine = std::make_shared<engine::AnimatorController>();
  machine->AddTrigger("isGroundMoving").AddTrigger("isAirMoving").AddBool("isAirTrick").AddBool("isWin").AddBool(
      "isDead").AddFloat("bend");
  machine->AddState("Idle").AddState("Ground").AddState("Air").AddState("Trick");
  machine->AddAnyStateTransition("Ground", {engine::AnimatorCondition::If("isGroundMoving")});
  machine->AddAnyStateTransition("Trick", {engine::AnimatorCondition::If("isAirMoving"),
                                            engine::AnimatorCondition::If("isAirTrick")});
  machine->AddAnyStateTransition("Air", {engine::AnimatorCondition::If("isAirMoving"),
                                          engine::AnimatorCondition::IfNot("isAirTrick")});
  return machine;
}

// The trail's gradient as a template authors it: key 1, at the tail, is the one that moves.
inline engine::Gradient AuthoredTrail() {
  return engine::Gradient({{engine::Color(1, 1, 1, 1), 0}, {engine::Color(0, 0, 1, 1), 1}}, {{1, 0}, {0, 1}});
}

// A rider's root with its view, the bike's and the figure's animators, a dust anchor and a
// trail on children, in a world with the game's input over real touch input (see
// TouchWorldTest) and a scene for the dust copies.
class ViewsTest : public race::testing_support::TouchWorldTest {
 protected:
  static constexpr float kFrameSeconds = 1.0f / 60;

  ViewsTest() { world.scenes().CreateScene("Game"); }
  // The views hold the input services, which must go before the touch input does.
  ~ViewsTest() override {
    if (root) world.DestroyImmediate(*root);
  }

  // A rider with a view of type View, set up as a template sets it, started.
  template <class View>
  View& MakeRider() {
    root = &world.CreateInScene("Rider", world.persistentScene());
    View& view = root->AddComponent<View>();
    bike = &Child("Bike").AddComponent<engine::Animator>(RiderMachine());
    figure = &Child("Figure").AddComponent<engine::Animator>(RiderMachine());
    engine::GameObject& anchor = Child("DustAnchor");
    anchor.transform().SetPosition({3, 0.5f, 7});
    trail = &Child("Trail").AddComponent<engine::TrailRenderer>();
    trail->SetColorGradient(AuthoredTrail());
    view.bikeAnimator = bike;
    view.playerAnimator = figure;
    view.dustParticles = &dust;
    view.dustAnchor = anchor;
    view.trailRenderer = trail;
    Frame();
    return view;
  }

  engine::GameObject& Child(std::string name) { return world.Create(std::move(name), &root->transform()); }

  int dustMade = 0;
  engine::GameObject* lastDust = nullptr;
  engine::Template dust{"Dust", [this](engine::GameObject& made) {
                          ++dustMade;
                          lastDust = &made;
                          made.AddComponent<engine::ParticleEffect>();
                        }};
  engine::GameObject* root = nullptr;
  engine::Animator* bike = nullptr;
  engine::Animator* figure = nullptr;
  engine::TrailRenderer* trail = nullptr;
};

}  // namespace presentation::testing_support
