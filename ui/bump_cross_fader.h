#pragma once

#include "engine/scene/ref.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/canvas_group.h"
#include "ui/ui_fader.h"

namespace ui {

// Bumps the window in from `scale` with OutBack over `time` seconds while its canvas group fades
// in over 0.1 s; out, it shrinks to 0.9 and fades to nothing over 0.15 s.
class BumpCrossFader : public UiFader {
 public:
  float scale = 0.8f;
  float time = 0.2f;  // seconds

  // Takes the object's CanvasGroup, adding one if it has none.
  void Awake() override;
  void OnDestroy() override;
  void FadeIn(std::function<void()> onFinished) override;
  void FadeOut(std::function<void()> onFinished) override;

  engine::ui::CanvasGroup* cg() const { return group.Get(); }

 private:
  engine::Tween FadeGroupTo(engine::TweenManager& tweens, float alpha, float seconds);

  engine::Ref<engine::ui::CanvasGroup> group;
};

}  // namespace ui
