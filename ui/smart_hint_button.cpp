/*
 * Drives the hint through one tween slot, with `active` deciding whether a call starts an
 * animation. A show interrupts a running shrink, while a finished shrink restores the scale and
 * deactivates the hint, ready for the next show.
 */
#include "ui/smart_hint_button.h"

#include "engine/tween/tween_manager.h"

namespace ui {
namespace {

constexpr float kPunch = 0.2f;
constexpr float kPunchSeconds = 0.5f;
constexpr float kShowSeconds = 0.15f;
constexpr float kHideSeconds = 0.12f;

}  // namespace

void SmartHintButton::OnStart() {
  Subscribe();
  subscribed = true;
}

void SmartHintButton::OnDestroy() {
  // A button destroyed before it started has nothing to unsubscribe.
  if (subscribed) Unsubscribe();
}

void SmartHintButton::TryShow() {
  if (!active && hintObject) {
    auto& tweens = engine::TweenManager::Of(world());
    auto& hint = hintObject->transform();
    // While not active, a running tween can only be the shrink; the scale is reset first so that
    // the punch does not start from a half-shrunk hint.
    if (hintTween.isActive()) {
      hintTween.Kill();
      hint.SetLocalScale(engine::Vector3::One());
      hintTween = tweens.PunchScale(hint, {kPunch, kPunch, kPunch}, kPunchSeconds, 1, 1);
    } else {
      const engine::Vector3 rest = hint.localScale();
      hint.SetLocalScale(engine::Vector3::Zero());
      hintTween = tweens.Scale(hint, rest, kShowSeconds).SetEase(engine::Ease::OutBack);
    }
    hintObject->SetActive(true);
  }
  // A repeated call skips the animation but still rewinds the motion and runs Init.
  moveTween.Rewind();
  active = true;
  Init();
}

void SmartHintButton::TryHide() {
  if (!active) return;
  active = false;
  if (hintObject) {
    // The callback holds the hint and not the button, so it does not depend on the button still
    // existing.
    engine::Ref<engine::GameObject> hint = hintObject;
    hintTween = engine::TweenManager::Of(world())
                    .Scale(hint->transform(), engine::Vector3::Zero(), kHideSeconds)
                    .OnComplete([hint] {
                      if (!hint) return;
                      hint->transform().SetLocalScale(engine::Vector3::One());
                      hint->SetActive(false);
                    });
  }
  moveTween.Rewind();
}

}  // namespace ui
