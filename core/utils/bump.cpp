/*
 * Drives a looping scale tween while the pulse is on and resets the scale when it goes off.
 */
#include "core/utils/bump.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

namespace core {

void Bump::OnEnable() {
  if (!manualSwitch) StartPulse();
}

void Bump::OnDisable() { Cancel(); }

void Bump::StartPulse() {
  // Cancelling first keeps a repeated start from stacking two tweens on one transform, and the new
  // swing begins from scale 1.
  Cancel();
  tween = engine::TweenManager::Of(world())
              .Scale(transform(), {scaleValue, scaleValue, scaleValue}, scaleTime)
              .SetEase(ease)
              .SetLoops(-1, engine::LoopType::Yoyo);
}

void Bump::Cancel() {
  tween.Rewind();
  tween.Kill();
  tween = {};
  transform().SetLocalScale({1, 1, 1});
}

}  // namespace core
