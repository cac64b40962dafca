/*
 * Routes a click through the same SetIsOn as code, storing before listeners are told.
 */
#include "engine/ui/toggle.h"

namespace engine::ui {

void Toggle::SetIsOn(bool value) {
  if (value == on) return;
  on = value;
  changed.Raise(on);
}

void Toggle::OnPointerClick(const PointerEventData& /*eventData*/) {
  if (IsInteractable()) SetIsOn(!on);
}

}  // namespace engine::ui
