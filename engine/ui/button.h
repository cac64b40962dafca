#pragma once

#include "engine/platform/listener_list.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine::ui {

// Raises onClick() once for a click while interactable. A listener may destroy the button, its
// window, at once.
class Button : public Selectable, public IPointerClickHandler {
 public:
  ListenerList<>& onClick() { return clicked.listeners(); }
  // As a click would: nothing unless IsInteractable().
  void Press();
  void OnPointerClick(const PointerEventData& eventData) override;

 private:
  UiEvent<> clicked;
};

}  // namespace engine::ui
