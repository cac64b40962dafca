/*
 * Drives a rider's animators, landing dust and boost trail. Race events set animator parameters at
 * once, while the lean runs over frames: BendCharacter moves bendTarget, and LateUpdate carries
 * currentBend towards it and lets the target decay. The trail relies on OnStart, which captures
 * the gradient that ActivateTrail starts from and EndTrail puts back.
 */
#include "presentation/character_view.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/loop/time.h"
#include "engine/math/quaternion.h"
#include "engine/math/mathf.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"

namespace presentation {
namespace {

constexpr int kWin = engine::Animator::StringToHash("isWin");
constexpr int kDead = engine::Animator::StringToHash("isDead");
constexpr int kGroundMoving = engine::Animator::StringToHash("isGroundMoving");
constexpr int kAirMoving = engine::Animator::StringToHash("isAirMoving");
constexpr int kBend = engine::Animator::StringToHash("bend");
constexpr int kAirTrick = engine::Animator::StringToHash("isAirTrick");

constexpr float kUprightBand = 0.05f;  // a lean target this close to 0 stops easing back

// The key's time along the gradient, or 0 when it has no such key.
float AlphaKeyTime(const engine::Gradient& gradient, int index) {
  // The sign is tested before the cast, which would turn -1 into a huge index.
  const auto& keys = gradient.alphaKeys();
  return index >= 0 && static_cast<std::size_t>(index) < keys.size() ? keys[static_cast<std::size_t>(index)].time : 0;
}

}  // namespace

void CharacterView::OnStart() {
  levelStarted = LevelStarted->Connect(this, &CharacterView::OnLevelStarted);
  if (trailRenderer) {
    // Taken before a fade can move a key in the renderer's gradient.
    trailStartGradient = trailRenderer->colorGradient();
    trailRenderer->gameObject().SetActive(false);
  }
}

void CharacterView::LateUpdate() {
  // The share is per frame, not per second: with a ratio of 0.25 and a target of 1 the lean goes
  // 0, 0.25, 0.4375, so it catches up sooner at a higher frame rate.
  currentBend = engine::Mathf::Lerp(currentBend, bendTarget, bendLerpRatio);
  ForEachAnimator([this](engine::Animator& animator) { animator.SetFloat(kBend, currentBend); });
  // At a return speed of 1, a 0.02 s frame takes a target of 0.5 to 0.48. Inside the upright band
  // the target is left alone, so small steps do not swing it back and forth across 0.
  const float step = bendReturnSpeed * time().deltaTime();
  if (bendTarget > kUprightBand)
    bendTarget -= step;
  else if (bendTarget < -kUprightBand)
    bendTarget += step;
}

// With bendCoef 70 an input of 35 adds 0.5, so a target of 0.8 stops at 1.
void CharacterView::BendCharacter(float value) { bendTarget = std::clamp(bendTarget + value / bendCoef, -1.0f, 1.0f); }

void CharacterView::StartGroundMovement() {
  if (dustParticles != nullptr && dustAnchor)
    dustParticles->Instantiate(world()).transform().SetPositionAndRotation(dustAnchor->transform().position(),
                                                                           engine::Quaternion::Identity());
  ForEachAnimator([](engine::Animator& animator) { animator.SetTrigger(kGroundMoving); });
}

void CharacterView::StartAirMovement(bool withTrick) {
  ForEachAnimator([withTrick](engine::Animator& animator) {
    // Set before the trigger, so the flag is in place when the trigger is handled.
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

void CharacterView::ActivateTrail() {
  // A fade left from an earlier boost would go on moving the key and hide the trail too early.
  trailTween.Kill();
  if (!trailRenderer) return;
  trailRenderer->gameObject().SetActive(true);
  trailRenderer->SetColorGradient(trailStartGradient);
  const float startTime = AlphaKeyTime(trailStartGradient, indexOfAlphaKey);
  // The view guards the fade: once it is gone the tween never calls back.
  trailTween = engine::TweenManager::Of(world())
                   .To([startTime] { return startTime; }, [this](float time) { SetTrailKeyTime(time); },
                       trailEndAlpha, trailTurnOffTime)
                   .SetTarget(this)
                   .OnComplete([this] { EndTrail(); });
}

void CharacterView::SetTrailKeyTime(float time) {
  // With a negative index no key moves, but the tween still runs its time and EndTrail hides the
  // trail.
  if (!trailRenderer || indexOfAlphaKey < 0) return;
  trailRenderer->colorGradient().SetAlphaKeyTime(static_cast<std::size_t>(indexOfAlphaKey), time);
}

void CharacterView::EndTrail() {
  if (!trailRenderer) return;
  trailRenderer->SetColorGradient(trailStartGradient);
  trailRenderer->gameObject().SetActive(false);
}

}  // namespace presentation
