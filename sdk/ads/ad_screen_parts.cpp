/*
 * Small factories from which the banner and the full-screen ad are assembled: a root canvas, a
 * placed rect and a text label built on such a rect. Each returns the part it made, so the caller
 * can add to it.
 */
#include "sdk/ads/ad_screen_parts.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace sdk {

engine::GameObject& AdCanvas(engine::World& world, const char* name, int sortingOrder) {
  auto& root = world.CreateInScene(name, world.persistentScene());
  root.AddComponent<engine::ui::Canvas>().SetSortingOrder(sortingOrder);
  return root;
}

engine::ui::RectTransform& AdRect(engine::GameObject& parent, const char* name, const AdPlace& place) {
  auto& rect = parent.world().Create(name, &parent.transform()).AddComponent<engine::ui::RectTransform>();
  rect.SetAnchors(place.anchorMin, place.anchorMax);
  rect.SetPivot(place.pivot);
  rect.SetAnchoredPosition(place.position);
  // Relative to the anchors: with both on one point this is the rect's own size, with stretched
  // anchors zero fills the parent.
  rect.SetSizeDelta(place.size);
  return rect;
}

engine::ui::Text& AdLabel(engine::GameObject& parent, const char* name, const AdPlace& place, std::string text,
                          float fontSize) {
  auto& label = AdRect(parent, name, place).gameObject().AddComponent<engine::ui::Text>();
  label.SetText(std::move(text));
  label.SetFontSize(fontSize);
  label.SetColor(kAdTextColor);
  // The close button's label covers its image, so taps must pass through the text.
  label.SetRaycastTarget(false);
  return label;
}

}  // namespace sdk
