/*
 * Clicks and direct calls share Press(), so one check gates both.
 */
#include "engine/ui/button.h"

namespace engine::ui {

void Button::Press() {
  if (IsInteractable()) clicked.Raise();
}

void Button::OnPointerClick(const PointerEventData& /*eventData*/) { Press(); }

}  // namespace engine::ui
