#pragma once

#include "engine/scene/component.h"

namespace engine::ui {

// The base of the controls a finger works: they act only while IsInteractable().
class Selectable : public Component {
 public:
  bool interactable() const { return allowsInteraction; }
  void SetInteractable(bool value) { allowsInteraction = value; }
  // Interactable itself and under no CanvasGroup that forbids it.
  bool IsInteractable() const;

 private:
  bool allowsInteraction = true;
};

}  // namespace engine::ui
