#pragma once

#include "engine/platform/listener_list.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/dropdown.h"

namespace debug {

// The debug panel's choice of the renderer's quality level (engine::QualitySettings).
class QualitySettingsDropdownSelector : public engine::Component {
 public:
  // Fills the drop-down with the levels' names, shows the current one and listens to it.
  void Awake() override;
  void OnDestroy() override;
  // Logs the change (from the level last selected, to n, even when they are the same) and sets
  // the level; an n outside the levels is held to them.
  void OnDropdownItemSelected(int newQualitySettingsIndex);

  engine::Ref<engine::ui::Dropdown> dropdownList;
  int currentQualityIndex = 0;

 private:
  engine::ListenerId listening{};
};

}  // namespace debug
