#pragma once

#include "engine/platform/listener_list.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

// An on/off switch that a click flips while interactable.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn() const { return on; }
  void SetIsOn(bool value);  // raises onValueChanged() only on a change
  ListenerList<bool>& onValueChanged() { return changed.listeners(); }
  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  bool on = false;
  UiEvent<bool> changed;
};

}  // namespace engine::ui
