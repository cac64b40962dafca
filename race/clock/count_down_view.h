#pragma once

#include <functional>

#include "core/di/view.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/tween/sequence.h"
#include "engine/ui/text.h"

namespace race {

// The start countdown on the game screen; calls `onEnd` once its animation has finished. A
// second CountDown replaces the first, whose `onEnd` is then never called.
class CountDownView : public di::InjectableView<CountDownView> {
 public:
  // Set on the HUD.
  engine::Ref<engine::ui::Text> countLabel;
  engine::Ref<engine::ui::Text> nextCountLabel;
  engine::Ref<engine::GameObject> go;  // the start graphic, popped by scaling its transform

  // Hides the graphic (scaled to zero) and the labels (transparent) until the countdown.
  void Awake() override;
  // The graphic pops to full size in 0.1 s, stays 0.3 s and shrinks away in 0.3 s, then `onEnd`
  // runs: 0.7 s of game time. The animation belongs to this view: once the view is gone it
  // stops, and `onEnd` is never called.
  void CountDown(std::function<void()> onEnd);

 private:
  engine::Sequence sequence;
};

}  // namespace race
