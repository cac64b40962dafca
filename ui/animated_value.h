#pragma once

#include "engine/platform/listener_list.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace ui {

// A number label that counts towards its value: each Add animates the shown value from where it
// is to the new total over `speed` seconds (OutCubic), then raises AnimationComplete. An Add
// during a count jumps the earlier count to its end first, without its completion.
class AnimatedValue : public engine::Component {
 public:
  float speed = 1;  // seconds per count

  void Awake() override;  // takes the Text on its object
  void OnDestroy() override;

  int Value() const { return amount; }
  void SetValue(int value) { Add(value - amount); }
  void Add(int delta);
  float TimeToAnimate() const { return speed; }
  int curValue() const { return shown; }

  engine::ListenerList<>& AnimationComplete() { return completed; }

 private:
  void Show(int value);

  int amount = 0;
  int shown = 0;
  engine::Ref<engine::ui::Text> text;
  engine::Tween count;
  engine::ListenerList<> completed;
};

}  // namespace ui
