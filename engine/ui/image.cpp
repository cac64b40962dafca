/*
 * Computes which part of a rect an image shows. FilledRect() looks up the object's own rect and
 * hands it to FilledPart(), which works on the given rect alone; without a RectTransform the
 * result is empty.
 */
#include "engine/ui/image.h"

#include <utility>

#include "engine/math/mathf.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

void Image::SetSprite(std::string name) { spriteName = std::move(name); }

void Image::SetFillAmount(float value) { fill = Mathf::Clamp01(value); }

Rect Image::FilledRect() const {
  const auto* place = GetComponent<RectTransform>();
  return FilledPart(place ? place->rect() : Rect{});
}

Rect Image::FilledPart(const Rect& whole) const {
  if (imageType != ImageType::Filled) return whole;
  const bool fromEnd = origin == FillOrigin::End;
  if (method == FillMethod::Horizontal) {
    const float width = whole.width * fill;
    // At fill 0.25, a rect from x 10 with width 200 shows 10..60 from Start and 160..210 from End.
    return {fromEnd ? whole.XMax() - width : whole.x, whole.y, width, whole.height};
  }
  const float height = whole.height * fill;
  return {whole.x, fromEnd ? whole.YMax() - height : whole.y, whole.width, height};
}

}  // namespace engine::ui
