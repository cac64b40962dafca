/*
 * Turns the race's calls into animator parameters, set through ForEachAnimator. Landing and
 * take-off fire triggers, while trick, win and death are bools that hold their value. Bend instead
 * accumulates its input in a target.
 */
#include "race/riders/character_view.h"

namespace race {
namespace {

constexpr int kGroundMoving = engine::Animator::StringToHash("isGroundMoving");
constexpr int kAirMoving = engine::Animator::StringToHash("isAirMoving");
constexpr int kAirTrick = engine::Animator::StringToHash("isAirTrick");
constexpr int kWin = engine::Animator::StringToHash("isWin");
constexpr int kDead = engine::Animator::StringToHash("isDead");

}  // namespace

void CharacterView::StartGroundMovement() {
  ForEachAnimator([](engine::Animator& animator) { animator.SetTrigger(kGroundMoving); });
}

void CharacterView::StartAirMovement(bool withTrick) {
  ForEachAnimator([withTrick](engine::Animator& animator) {
    // Set before the trigger, so the choice is in place when the air transition starts; false
    // clears an earlier trick.
    animator.SetBool(kAirTrick, withTrick);
    animator.SetTrigger(kAirMoving);
  });
}

void CharacterView::SetWinState(bool value) {
  ForEachAnimator([value](engine::Animator& animator) { animator.SetBool(kWin, value); });
}

void CharacterView::SetDeathState() {
  ForEachAnimator([](engine::Animator& animator) { animator.SetBool(kDead, true); });
}

// The trail is the presentation's to draw; this view has nothing to show it with.
void CharacterView::ActivateTrail() {}

// With a bendCoef of 10, a value of 5 adds 0.5, so a target of 0.8 stops at 1.
void CharacterView::Bend(float value) { bendTarget = std::clamp(bendTarget + value / bendCoef, -1.0f, 1.0f); }

}  // namespace race
