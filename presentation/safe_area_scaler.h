#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"

namespace presentation {

// Fits a UI panel to the device's safe area when the panel is made: its anchors become the safe
// area's share of the screen, except that the bottom inset is held to at most kMaxBottomInsetPx,
// so a tall home-indicator strip does not lift the panel's bottom edge far off the screen's.
class SafeAreaScaler : public engine::Component {
 public:
  static constexpr float kMaxBottomInsetPx = 40;

  void Awake() override;

  engine::Ref<engine::ui::RectTransform> Panel;  // the panel's rect, on this object
};

}  // namespace presentation
