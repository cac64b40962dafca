/*
 * Moves a window's transform between its resting place and a point `delta` away, using tweens.
 * Each fade reads the resting place at the moment it starts. OnDestroy kills the tweens because
 * FadeOut's callback holds the transform by reference.
 */
#include "ui/slide_fader.h"

#include "engine/scene/transform.h"
#include "engine/tween/tween_manager.h"

namespace ui {
namespace {

engine::Vector3 Along(float distance, bool onX) { return onX ? engine::Vector3{distance, 0, 0} : engine::Vector3{0, distance, 0}; }

}  // namespace

// Flips the field itself: 300 without `invert` becomes -300, so FadeIn starts 300 below or to the
// left.
void SlideFader::Awake() {
  if (!invert) delta = -delta;
}

void SlideFader::OnDestroy() { engine::TweenManager::Of(world()).KillTweensOf(transform()); }

void SlideFader::FadeIn(std::function<void()> onFinished) {
  auto& place = transform();
  const engine::Vector3 rest = place.localPosition();
  place.SetLocalPosition(rest + Along(static_cast<float>(delta), axis == Axis::X));
  engine::TweenManager::Of(world()).LocalMove(place, rest, duration).OnComplete([onFinished] {
    if (onFinished) onFinished();
  });
}

void SlideFader::FadeOut(std::function<void()> onFinished) {
  auto& place = transform();
  const engine::Vector3 restWorld = place.position();
  const engine::Vector3 away = place.localPosition() + Along(static_cast<float>(delta), axis == Axis::X);
  engine::TweenManager::Of(world())
      .LocalMove(place, away, duration)
      .OnComplete([&place, restWorld, onFinished] {
        // Put back before the callback runs; otherwise the next FadeIn would take the shifted
        // place as its rest.
        place.SetPosition(restWorld);
        if (onFinished) onFinished();
      });
}

}  // namespace ui
