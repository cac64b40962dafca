#pragma once

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace engine::ui {

// Something drawn in its object's RectTransform rect, tinted by color(). A raycast target is
// what the UiSystem's raycast can hit.
class Graphic : public Component {
 public:
  const Color& color() const { return tint; }
  void SetColor(const Color& value) { tint = value; }
  bool raycastTarget() const { return target; }
  void SetRaycastTarget(bool value) { target = value; }

 protected:
  Graphic(Color color, bool raycastTarget) : tint(color), target(raycastTarget) {}

 private:
  Color tint;
  bool target;
};

}  // namespace engine::ui
