#include "ui/animated_value.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"

namespace ui {

void AnimatedValue::Awake() { text = GetComponent<engine::ui::Text>(); }

void AnimatedValue::OnDestroy() { engine::TweenManager::Of(world()).KillTweensOf(this); }

void AnimatedValue::Add(int delta) {
  amount += delta;
  count.Complete(false);
  const engine::Ref<AnimatedValue> self(this);
  count = engine::TweenManager::Of(world())
              .To([self] { return self ? static_cast<float>(self->shown) : 0.0f; },
                  [self](float value) {
                    if (self) self->Show(static_cast<int>(value));
                  },
                  static_cast<float>(amount), speed)
              .SetEase(engine::Ease::OutCubic)
              .SetTarget(this)
              .OnComplete([self] {
                if (!self) return;
                self->Show(self->amount);
                self->completed.Deliver();
              });
}

void AnimatedValue::Show(int value) {
  shown = value;
  if (text) text->SetText(std::to_string(value));
}

}  // namespace ui
