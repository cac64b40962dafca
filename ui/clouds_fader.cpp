/*
 * Sends both fades through Cover, which raises the clouds, waits, runs the callback and then
 * clears them.
 */
#include "ui/clouds_fader.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

namespace ui {

void CloudsFader::Awake() { transition = world().FindObjectOfType<CloudsTransition>(); }

void CloudsFader::OnDestroy() {
  engine::TweenManager::Of(world()).KillTweensOf(this);
  // Gone under the clouds: nobody else would clear them.
  if (covering && transition) transition->Hide();
}

void CloudsFader::FadeIn(std::function<void()> onFinished) {
  if (!transition) {
    if (onFinished) onFinished();
    return;
  }
  // The wait lives in the world's tween manager, so it goes on while this object is inactive.
  gameObject().SetActive(false);
  Cover([this, onFinished] {
    gameObject().SetActive(true);
    if (onFinished) onFinished();
  });
}

void CloudsFader::FadeOut(std::function<void()> onFinished) {
  if (!transition) {
    if (onFinished) onFinished();
    return;
  }
  Cover(std::move(onFinished));
}

void CloudsFader::Cover(std::function<void()> then) {
  transition->Show();
  covering = true;
  const engine::Ref<CloudsFader> self(this);
  engine::TweenManager::Of(world())
      .DelayedCall(duration,
                   [self, then = std::move(then)] {
                     if (then) then();
                     // The callback may have destroyed the fader, so its members are off limits
                     // until this check. OnDestroy has then hidden the clouds, as `covering` is
                     // still true while the callback runs.
                     if (!self) return;
                     self->covering = false;
                     if (self->transition) self->transition->Hide();
                   })
      .SetUpdateMode(engine::UpdateMode::UnscaledTime)
      .SetTarget(this);
}

}  // namespace ui
