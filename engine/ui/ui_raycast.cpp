// UiSystem's raycast: which UI target lies under a screen point.
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {

GameObject* UiSystem::Raycast(Vector2 screenPx) const {
  GameObject* best = nullptr;
  int bestOrder = 0;
  // Canvases in the order enabled: of equal sorting orders the later lies over the earlier.
  for (const Ref<Canvas>& held : canvases) {
    const Canvas* canvas = held.Get();
    if (!canvas || !canvas->isActiveAndEnabled() || (best && canvas->sortingOrder() < bestOrder)) continue;
    const Vector2 canvasPoint = screenPx / canvas->scaleFactor();
    if (GameObject* hit = RaycastTree(canvas->gameObject(), {canvas->rect(), {}}, true, canvasPoint)) {
      best = hit;
      bestOrder = canvas->sortingOrder();
    }
  }
  return best;
}

GameObject* UiSystem::RaycastTree(GameObject& object, const RectPlacement& placement, bool hasRect,
                                  Vector2 canvasPoint) const {
  if (!object.activeInHierarchy()) return nullptr;
  if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled() && !group->blocksRaycasts())
    return nullptr;
  // Later children draw over earlier ones, and children over their parent.
  const auto& children = object.transform().Children();
  for (size_t i = children.size(); i-- > 0;) {
    GameObject& child = children[i]->gameObject();
    if (child.GetComponent<Canvas>()) continue;  // a nested canvas is a root of its own
    const auto* place = child.GetComponent<RectTransform>();
    if (GameObject* hit = RaycastTree(child, place ? place->PlaceIn(placement) : placement, place != nullptr,
                                      canvasPoint))
      return hit;
  }
  const auto* graphic = object.GetComponent<Graphic>();
  if (hasRect && graphic && graphic->enabled() && graphic->raycastTarget() && placement.Moved().Contains(canvasPoint))
    return &object;
  return nullptr;
}

}  // namespace engine::ui
