/*
 * Keeps the true total in `amount` and the number on the label in `shown`; a tween moves the
 * second towards the first.
 */
#include "ui/animated_value.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"

namespace ui {

void AnimatedValue::Awake() { text = GetComponent<engine::ui::Text>(); }

void AnimatedValue::OnDestroy() { engine::TweenManager::Of(world()).KillTweensOf(this); }

void AnimatedValue::Add(int delta) {
  amount += delta;
  // Must come before the new tween starts: with 10 due and 5 added, `shown` jumps to 10, then
  // counts to 15.
  count.Complete(false);
  // Targeted at this component, so the count never touches it once it has gone.
  count = engine::TweenManager::Of(world())
              .To([this] { return static_cast<float>(shown); }, [this](float value) { Show(static_cast<int>(value)); },
                  static_cast<float>(amount), speed)
              .SetEase(engine::Ease::OutCubic)
              .SetTarget(this)
              .OnComplete([this] {
                // Sets the exact total, as the steps before it were floats cut to int.
                Show(amount);
                completed.Deliver();
              });
}

void AnimatedValue::Show(int value) {
  shown = value;
  if (text) text->SetText(std::to_string(value));
}

}  // namespace ui
