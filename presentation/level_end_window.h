#pragma once

#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "ui/window.h"

namespace presentation {

// A result window: its continue button closes it once, and the subclass raises its level signal
// as the close begins (BeforeClosing), before the fade-out, so the level flow goes on at once.
class LevelEndWindow : public ui::Window<> {
 public:
  engine::Ref<engine::ui::Button> continueButton;  // set on the template

  // Wired to continueButton when the window is made. The button turns non-interactable, so a
  // second press cannot come, and the window closes.
  void Continue();

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::ListenerId clicked{};
};

}  // namespace presentation
