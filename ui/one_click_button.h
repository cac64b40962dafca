#pragma once

#include "engine/ui/button.h"

namespace ui {

// A button that takes one click: later clicks are ignored until ResetButton.
class OneClickButton : public engine::ui::Button {
 public:
  void OnPointerClick(const engine::ui::PointerEventData& eventData) override;
  void ResetButton() { pressed = false; }
  bool isPressed() const { return pressed; }

 private:
  bool pressed = false;
};

}  // namespace ui
