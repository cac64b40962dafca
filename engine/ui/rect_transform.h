#pragma once

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/scene/component.h"

namespace engine::ui {

class Canvas;

// Scale and offset, p -> p * scale + offset: the Transform motions of a rect's chain, composed.
struct RectMotion {
  Vector2 scale = Vector2::One();
  Vector2 offset = Vector2::Zero();

  Vector2 Apply(Vector2 point) const { return Vector2::Scale(point, scale) + offset; }
  Rect Apply(const Rect& rect) const;  // a negative scale flips, the result keeps a positive size
  RectMotion Then(const RectMotion& outer) const;  // this first, then `outer`
};

// Where a rect lies before and after the motions: children lay out in their parent's `layout`
// and then move with `motion`.
struct RectPlacement {
  Rect layout;
  RectMotion motion;

  Rect Moved() const { return motion.Apply(layout); }
};

// The place of a UI object in its parent's rect, in canvas units (see Canvas). The layout: anchor
// box A = P.min + P.size * anchorMin .. P.min + P.size * anchorMax in the parent rect P; size =
// A.size + sizeDelta; pivot point = A.min + A.size * pivot + anchoredPosition; rect = (pivot point
// - size * pivot, size). The object's Transform moves the laid-out rect: localPosition x, y
// offset it and localScale x, y scale it about its pivot point, composing down the tree.
// Computed on demand from the canvas down.
class RectTransform : public Component {
 public:
  Vector2 anchorMin() const { return minAnchor; }
  Vector2 anchorMax() const { return maxAnchor; }
  Vector2 pivot() const { return pivotShare; }
  Vector2 anchoredPosition() const { return position; }
  Vector2 sizeDelta() const { return delta; }
  void SetAnchorMin(Vector2 value) { minAnchor = value; }
  void SetAnchorMax(Vector2 value) { maxAnchor = value; }
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 value) { pivotShare = value; }
  void SetAnchoredPosition(Vector2 value) { position = value; }
  void SetSizeDelta(Vector2 value) { delta = value; }
  void Stretch();  // anchors 0..1 and no size delta: fills the parent

  Canvas* canvas() const;  // on this object or the nearest above; nullptr when none
  // Canvas units, motions applied: what is hit-tested and drawn. Empty without a canvas.
  Rect rect() const;
  Rect ScreenRect() const;  // rect() in pixels
  bool ContainsScreenPoint(Vector2 screenPx) const;
  // Canvas units from this rect's moved pivot point, undoing the chain's scale: where a child
  // anchored at this pivot would sit to lie under the screen point.
  Vector2 ScreenToLocalPoint(Vector2 screenPx) const;

  // This rect placed in its parent's placement.
  RectPlacement PlaceIn(const RectPlacement& parent) const;
  // The placement from the canvas down; false without a canvas.
  bool Place(RectPlacement& placement) const;

 private:
  Vector2 minAnchor{0.5f, 0.5f};
  Vector2 maxAnchor{0.5f, 0.5f};
  Vector2 pivotShare{0.5f, 0.5f};
  Vector2 position = Vector2::Zero();
  Vector2 delta{100, 100};
};

}  // namespace engine::ui
