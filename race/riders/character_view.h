#pragma once

#include <algorithm>
#include <vector>

#include "core/di/view.h"
#include "engine/anim/animator.h"
#include "engine/scene/ref.h"

namespace race {

// What a rider shows of its state: the landing, the take-off (with or without the air trick),
// winning, dying, the speed trail and the lean of a sideways slide. This plain view only sets the
// parameters of the rider's animators; the presentation draws from them.
class CharacterView : public di::View {
 public:
  virtual void StartGroundMovement();                 // trigger "isGroundMoving"
  virtual void StartAirMovement(bool withTrick);      // flag "isAirTrick" = withTrick, trigger "isAirMoving"
  virtual void SetWinState(bool value);               // flag "isWin"
  virtual void SetDeathState();                       // flag "isDead"
  virtual void ActivateTrail();                       // the speed trail shows and fades by itself
  // Leans the rider: the lean target grows by `value` / bendCoef, held to -1..1.
  virtual void Bend(float value);

  // Set on the template: the bike's and the rider's animators, which take the same parameters.
  engine::Ref<engine::Animator> bikeAnimator;
  engine::Ref<engine::Animator> playerAnimator;
  float bendCoef = 70;  // divisor of a bend input

  float BendTarget() const { return bendTarget; }

 private:
  template <class F>
  void ForEachAnimator(F&& apply) const {
    for (engine::Animator* animator : {bikeAnimator.Get(), playerAnimator.Get()})
      if (animator != nullptr) apply(*animator);
  }

  float bendTarget = 0;
};

// The player's rider's view.
class PlayerView : public CharacterView {};

// A bot's view.
class BotView : public CharacterView {};

}  // namespace race
