/*
 * Checks a click's screen position against the rectangles of the graphics under this object and
 * logs a miss.
 */
#include "ui/ui_element.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace ui {

void UiElement::OnPointerClick(const engine::ui::PointerEventData& eventData) {
  for (const auto* graphic : gameObject().GetComponentsInChildren<engine::ui::Graphic>()) {
    const auto* place = graphic->GetComponent<engine::ui::RectTransform>();
    // One hit is enough; a graphic without a RectTransform cannot count as one.
    if (place && place->ContainsScreenPoint(eventData.position)) return;
  }
  engine::Log::Info("Click outside of {0}", gameObject().name());
}

}  // namespace ui
