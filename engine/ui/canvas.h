#pragma once

#include "engine/math/rect.h"
#include "engine/math/vector2.h"
#include "engine/scene/component.h"

namespace engine::ui {

// The root of a UI rect tree, scaled to the screen the world's UiSystem reports. A canvas unit is
// scaleFactor() screen pixels; the canvas's own rect is (0, 0, size()), origin bottom left.
class Canvas : public Component {
 public:
  Vector2 referenceResolution() const { return reference; }  // pixels the layout was made for
  void SetReferenceResolution(Vector2 pixels);  // both above 0, else std::invalid_argument
  // 0 matches the width, 1 the height, between them a blend in log space.
  float matchWidthOrHeight() const { return match; }
  void SetMatchWidthOrHeight(float value);  // clamped to 0..1
  int sortingOrder() const { return order; }  // higher canvases lie over lower ones
  void SetSortingOrder(int value) { order = value; }

  // exp(lerp(log(screenW / refW), log(screenH / refH), match)): screen pixels per canvas unit.
  float scaleFactor() const;
  Vector2 size() const;  // canvas units
  Rect rect() const { return {Vector2::Zero(), size()}; }
  Rect SafeArea() const;  // the screen's safe area in canvas units

  void OnEnable() override;
  void OnDisable() override;

 private:
  Vector2 reference{1080, 1920};
  float match = 0;
  int order = 0;
};

}  // namespace engine::ui
