#pragma once

#include <string>
#include <vector>

#include "engine/platform/listener_list.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

// A choice among options. A click expands it: an "Options" list below it, one row an option
// (RectTransform, Image, Button and a "Label" Text), each as tall as the dropdown; a click on a
// row chooses it and collapses the list, a click on the dropdown collapses it too.
class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  const std::vector<std::string>& options() const { return choices; }
  // Collapses the list; the value is clamped to the new options.
  void SetOptions(std::vector<std::string> options);
  int value() const { return chosen; }  // -1 while there are no options
  void SetValue(int index);  // clamped to the options; raises onValueChanged() on a change
  ListenerList<int>& onValueChanged() { return changed.listeners(); }

  bool isExpanded() const { return static_cast<bool>(list); }
  void Expand();  // nothing when not interactable or without options
  void Collapse();

  void OnPointerClick(const PointerEventData& eventData) override;

  Ref<Text> captionText;  // when set, shows the chosen option

 private:
  void Choose(int index);
  int Fit(int index) const;  // clamped to the options, -1 without any
  void Show(int index);      // a fitted index: chosen, on the caption, raised on a change

  std::vector<std::string> choices;
  int chosen = -1;
  Ref<GameObject> list;
  UiEvent<int> changed;
};

}  // namespace engine::ui
