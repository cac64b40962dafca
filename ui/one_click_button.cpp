/*
 * Latches before forwarding, so a repeat click raised from within a listener is dropped.
 */
#include "ui/one_click_button.h"

namespace ui {

void OneClickButton::OnPointerClick(const engine::ui::PointerEventData& eventData) {
  if (pressed) return;
  pressed = true;
  Button::OnPointerClick(eventData);
}

}  // namespace ui
