#pragma once

#include "core/di/injectable.h"
#include "core/di/scoped_connection.h"
#include "engine/anim/animator.h"
#include "engine/anim/gradient.h"
#include "engine/anim/trail_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"
#include "engine/tween/tween.h"
#include "levels/level_signals.h"
#include "race/riders/character_view.h"

namespace presentation {

// A rider's view on its root: it sets the same animation parameters on the bike's and the rider
// figure's animators, puffs dust where the rider lands, shows the speed trail of a forward boost
// and lets it fade, and leans the rider by the sideways input it is given, easing back upright.
class CharacterView : public race::ICharacterView {
 public:
  void StartGroundMovement() override;                   // dust puff, trigger "isGroundMoving"
  void StartAirMovement(bool withTrick) override;        // "isAirTrick" = withTrick, then trigger "isAirMoving"
  void SetWinState(bool value) override;                 // "isWin"
  void SetDeathState() override;                         // "isDead" set
  // Shows the trail with its authored colours and moves one alpha key of its gradient to
  // trailEndAlpha over trailTurnOffTime, so the trail's visible part shrinks; then hides it.
  void ActivateTrail() override;
  // The lean target grows by value / bendCoef, held to -1..1.
  void BendCharacter(float value) override;

  float BendTarget() const { return bendTarget; }
  float CurrentBend() const { return currentBend; }  // what "bend" shows, -1..1

  void LateUpdate() override;

  // Set on the template.
  engine::Ref<engine::Animator> bikeAnimator;
  engine::Ref<engine::Animator> playerAnimator;
  const engine::Template* dustParticles = nullptr;  // one copy per landing
  engine::Ref<engine::GameObject> dustAnchor;       // where the copy goes
  float bendCoef = 70;                              // divisor of a bend input
  float bendReturnSpeed = 1;                        // decay of the lean target per second
  float bendLerpRatio = 0.25f;                      // share of the way to the target shown per frame
  engine::Ref<engine::TrailRenderer> trailRenderer;
  float trailTurnOffTime = 0.5f;  // seconds the trail takes to fade
  float trailEndAlpha = 0.1f;     // where the moving alpha key ends, 0..1 along the trail
  int indexOfAlphaKey = 1;        // the alpha key of the trail's gradient that moves

 protected:
  void OnStart() override;
  virtual void OnLevelStarted() {}

  di::Inject<levels::LevelStarted> LevelStarted{this};

 private:
  template <class F>
  void ForEachAnimator(F&& apply) const {
    for (engine::Animator* animator : {bikeAnimator.Get(), playerAnimator.Get()})
      if (animator != nullptr) apply(*animator);
  }
  void SetTrailKeyTime(float time);
  void EndTrail();

  di::ScopedConnection levelStarted;
  engine::Gradient trailStartGradient;  // as authored, captured at the start
  engine::TweenHandle trailTween;       // the running fade
  float bendTarget = 0;
  float currentBend = 0;
};

}  // namespace presentation
