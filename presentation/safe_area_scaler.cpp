/*
 * Computes the panel's anchors once, in Awake, as fractions of the screen size; later changes of
 * screen or safe area are not followed.
 */
#include "presentation/safe_area_scaler.h"

#include <algorithm>

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/ui/ui_system.h"

namespace presentation {

void SafeAreaScaler::Awake() {
  Panel = GetComponent<engine::ui::RectTransform>();
  if (!Panel) return;
  const auto& ui = engine::ui::UiSystem::Of(world());
  const engine::Vector2 screen = ui.ScreenSize();  // the platform keeps it positive
  engine::Rect safe = ui.SafeArea();
  const float bottom = std::min(kMaxBottomInsetPx, safe.y);
  // With y 100 and height 2000, bottom is 40 and height 2060, so YMax stays 2100.
  safe.height += safe.y - bottom;  // the top edge stays
  safe.y = bottom;
  Panel->SetAnchors({safe.x / screen.x, safe.y / screen.y}, {safe.XMax() / screen.x, safe.YMax() / screen.y});
}

}  // namespace presentation
