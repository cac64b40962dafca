/*
 * Small factories from which the HUD and the windows are put together. UiObject makes the child
 * and places its rect; the others build on it, add their components and return the one a caller is
 * likely to adjust. The references point to components that belong to the scene's objects, so
 * callers don't delete them.
 */
#include "content/ui_parts.h"

#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace content {
namespace {

constexpr float kButtonFontSize = 72;  // canvas units

}  // namespace

engine::ui::RectTransform& UiObject(engine::GameObject& parent, const char* name, const Placement& place) {
  auto& object = parent.world().Create(name, &parent.transform());
  auto& rect = object.AddComponent<engine::ui::RectTransform>();
  rect.SetAnchors(place.anchorMin, place.anchorMax);
  rect.SetPivot(place.pivot);
  rect.SetAnchoredPosition(place.position);
  // The size is added to the span between the anchors: {0, 0} between stretched anchors fills the
  // parent, while between equal anchors {640, 220} is the whole size.
  rect.SetSizeDelta(place.size);
  return rect;
}

engine::ui::Text& Label(engine::GameObject& parent, const char* name, const Placement& place, std::string text,
                        float fontSize) {
  auto& label = UiObject(parent, name, place).gameObject().AddComponent<engine::ui::Text>();
  label.SetText(std::move(text));
  label.SetFontSize(fontSize);
  label.SetRaycastTarget(false);
  return label;
}

engine::ui::Image& Decoration(engine::GameObject& parent, const char* name, const Placement& place,
                              const engine::Color& color, std::string sprite) {
  auto& image = UiObject(parent, name, place).gameObject().AddComponent<engine::ui::Image>();
  image.SetColor(color);
  image.SetSprite(std::move(sprite));
  // Without this the picture would take touches meant for what lies behind it.
  image.SetRaycastTarget(false);
  return image;
}

engine::ui::Button& ThumbButton(engine::GameObject& parent, const char* name, const Placement& place,
                                std::string label) {
  auto& object = UiObject(parent, name, place).gameObject();
  auto& image = object.AddComponent<engine::ui::Image>();
  image.SetSprite("UI/Button");
  image.SetColor(kButtonColor);
  auto& button = object.AddComponent<engine::ui::Button>();
  // The label is not returned: a caller that changes it later looks for the Text among the
  // button's children, as the fake ad's window does for its timer.
  Label(object, "Label", Placement::Stretched(), std::move(label), kButtonFontSize).SetColor(engine::Color::White());
  return button;
}

}  // namespace content
