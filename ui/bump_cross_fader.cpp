/*
 * Plays two tweens side by side, one on the transform's scale and one on the canvas group's alpha,
 * so OnDestroy has to kill them by two targets. FadeIn reports its end from the scale tween,
 * FadeOut from the alpha tween.
 */
#include "ui/bump_cross_fader.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"

namespace ui {
namespace {

constexpr float kAppearSeconds = 0.1f;
constexpr float kVanishSeconds = 0.15f;
constexpr float kVanishScale = 0.9f;

}  // namespace

void BumpCrossFader::Awake() {
  auto* own = GetComponent<engine::ui::CanvasGroup>();
  group = own ? own : &gameObject().AddComponent<engine::ui::CanvasGroup>();
}

void BumpCrossFader::OnDestroy() {
  auto& tweens = engine::TweenManager::Of(world());
  tweens.KillTweensOf(transform());
  if (group) tweens.KillTweensOf(*group);
}

void BumpCrossFader::FadeIn(std::function<void()> onFinished) {
  auto& tweens = engine::TweenManager::Of(world());
  auto& place = transform();
  // Read before the scale is overwritten, as it is the size the bump ends at.
  const engine::Vector3 rest = place.localScale();
  place.SetLocalScale({scale, scale, scale});
  // With the default times the scale runs 0.2 s and the alpha 0.1 s, so the longer one calls back.
  tweens.Scale(place, rest, time).SetEase(engine::Ease::OutBack).OnComplete([onFinished] {
    if (onFinished) onFinished();
  });
  if (!group) return;
  group->gameObject().SetActive(true);
  group->SetAlpha(0);
  FadeGroupTo(tweens, 1, kAppearSeconds);
}

void BumpCrossFader::FadeOut(std::function<void()> onFinished) {
  auto& tweens = engine::TweenManager::Of(world());
  tweens.Scale(transform(), {kVanishScale, kVanishScale, kVanishScale}, kVanishSeconds);
  // With no group there is no alpha tween to wait for, so the end is reported while the shrink
  // still runs.
  if (!group) {
    if (onFinished) onFinished();
    return;
  }
  FadeGroupTo(tweens, 0, kVanishSeconds).OnComplete([onFinished] {
    if (onFinished) onFinished();
  });
}

engine::Tween BumpCrossFader::FadeGroupTo(engine::TweenManager& tweens, float alpha, float seconds) {
  // The lambdas hold this weak reference instead of the fader, and do nothing once the group is
  // gone.
  engine::Ref<engine::ui::CanvasGroup> faded = group;
  return tweens
      .To([faded] { return faded ? faded->alpha() : 0.0f; },
          [faded](float value) {
            if (faded) faded->SetAlpha(value);
          },
          alpha, seconds)
      .SetTarget(group.Get());
}

}  // namespace ui
