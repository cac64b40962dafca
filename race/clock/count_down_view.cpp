#include "race/clock/count_down_view.h"

#include <utility>

#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"

namespace race {
namespace {

constexpr float kPopInSeconds = 0.1f;
constexpr float kHoldSeconds = 0.3f;
constexpr float kPopOutSeconds = 0.3f;

}  // namespace

void CountDownView::Awake() {
  for (const auto& label : {countLabel, nextCountLabel})
    if (label) label->SetColor(engine::Color::Clear());
  if (go) go->transform().SetLocalScale(engine::Vector3::Zero());
}

void CountDownView::CountDown(std::function<void()> onEnd) {
  sequence.Complete(false);  // the previous caller's onEnd is dropped with it
  engine::TweenManager& tweens = engine::TweenManager::Of(world());
  sequence = tweens.CreateSequence();
  sequence.SetTarget(*this);
  // Without its graphic the countdown still keeps its time, so the race start is not held up.
  const auto scaleTo = [&](const engine::Vector3& scale, float seconds, engine::Ease ease) {
    if (go)
      sequence.Append(tweens.Scale(go->transform(), scale, seconds).SetEase(ease));
    else
      sequence.AppendInterval(seconds);
  };
  scaleTo(engine::Vector3::One(), kPopInSeconds, engine::Ease::OutQuad);
  sequence.AppendInterval(kHoldSeconds);
  scaleTo(engine::Vector3::Zero(), kPopOutSeconds, engine::Ease::InQuad);
  sequence.AppendCallback(std::move(onEnd));
}

}  // namespace race
