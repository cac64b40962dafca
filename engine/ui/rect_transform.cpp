/*
 * Works out where a UI rect lies by walking up to the canvas and laying out back down. Place()
 * recurses through the parents and PlaceIn() does one level, carrying the unmoved layout and the
 * composed motion separately. The rect, hit test and point conversion all build on that placement,
 * so they agree with each other, and a changed ancestor counts at the next call.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

Rect RectMotion::Apply(const Rect& rect) const {
  const Vector2 a = Apply(rect.Position());
  const Vector2 b = Apply(Vector2(rect.XMax(), rect.YMax()));
  // With scale -1 the edges 0 and 100 land on 0 and -100, so they are sorted again.
  return Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}

RectMotion RectMotion::Then(const RectMotion& outer) const {
  // (p * s + o) * S + O equals p * (s * S) + (o * S + O), hence the outer motion applied to this
  // offset.
  return {Vector2::Scale(scale, outer.scale), outer.Apply(offset)};
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  minAnchor = min;
  maxAnchor = max;
}

void RectTransform::Stretch() {
  SetAnchors(Vector2::Zero(), Vector2::One());
  delta = Vector2::Zero();
}

Canvas* RectTransform::canvas() const { return GetComponentInParent<Canvas>(true); }

RectPlacement RectTransform::PlaceIn(const RectPlacement& parent) const {
  // The parent's layout before its motion; that motion joins at the end, so its scale counts once.
  const Rect& p = parent.layout;
  const Vector2 anchorLow = p.Position() + Vector2::Scale(p.Size(), minAnchor);
  const Vector2 anchorHigh = p.Position() + Vector2::Scale(p.Size(), maxAnchor);
  const Vector2 anchorSize = anchorHigh - anchorLow;
  // In a parent 1000 wide, anchors 0..1 with delta -40 give 960; centred pivot and no offset put
  // it at 20..980.
  const Vector2 size = anchorSize + delta;
  const Vector2 pivotPoint = anchorLow + Vector2::Scale(anchorSize, pivotShare) + position;
  const Rect layout{pivotPoint - Vector2::Scale(size, pivotShare), size};

  // The Transform's motion about the pivot point: p -> pivot + (p - pivot) * scale + offset.
  const Transform& own = transform();
  const Vector2 scale{own.localScale().x, own.localScale().y};
  const Vector2 offset{own.localPosition().x, own.localPosition().y};
  // With the pivot at 100, scale 2 and offset 10, the offset is -90, which takes the pivot to 110.
  const RectMotion local{scale, pivotPoint - Vector2::Scale(pivotPoint, scale) + offset};
  return {layout, local.Then(parent.motion)};
}

bool RectTransform::Place(RectPlacement& placement) const {
  // The object holding the canvas is the root: its rect is the canvas's, unmoved.
  if (const auto* own = gameObject().GetComponent<Canvas>()) {
    placement = {own->rect(), {}};
    return true;
  }
  // Objects with neither a canvas nor a RectTransform are passed over, and their Transforms add no
  // motion.
  for (const Transform* up = transform().parent(); up; up = up->parent()) {
    const GameObject& object = up->gameObject();
    if (const auto* root = object.GetComponent<Canvas>()) {
      placement = PlaceIn({root->rect(), {}});
      return true;
    }
    if (const auto* parent = object.GetComponent<RectTransform>()) {
      // The parent fills `placement` with its own, which the next line then replaces with this
      // rect's.
      if (!parent->Place(placement)) return false;
      placement = PlaceIn(placement);
      return true;
    }
  }
  return false;
}

Rect RectTransform::rect() const {
  RectPlacement placement;
  return Place(placement) ? placement.Moved() : Rect{};
}

Rect RectTransform::ScreenRect() const {
  const Canvas* root = canvas();
  if (!root) return {};
  const float scale = root->scaleFactor();
  const Rect units = rect();
  return {units.Position() * scale, units.Size() * scale};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPx) const { return ScreenRect().Contains(screenPx); }

Vector2 RectTransform::ScreenToLocalPoint(Vector2 screenPx) const {
  const Canvas* root = canvas();
  RectPlacement placement;
  if (!root || !Place(placement)) return Vector2::Zero();
  const Rect& layout = placement.layout;
  const Vector2 pivotPoint = placement.motion.Apply(layout.Position() + Vector2::Scale(layout.Size(), pivotShare));
  // Pixels become canvas units first, since the pivot point is in those.
  const Vector2 fromPivot = screenPx / root->scaleFactor() - pivotPoint;
  const Vector2 scale = placement.motion.scale;
  // At scale 2, 30 units from the pivot become 15. A zero scale cannot be undone, so that axis
  // yields 0.
  return {scale.x != 0 ? fromPivot.x / scale.x : 0, scale.y != 0 ? fromPivot.y / scale.y : 0};
}

}  // namespace engine::ui
