#pragma once

#include <vector>

#include "engine/ui/rect_transform.h"

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/rect_transform.h"

namespace debug {

// Lays its items out from the top of its rect down, each as tall as its own size says, `gap`
// apart, and makes its own rect as tall as they are; every frame, so an item may change its
// height (a section that has filled itself) or go. The items' order is the order added, not the
// order they are drawn in. With fitInside set it shrinks, evenly and about its top, to end above
// that rect's bottom: a short screen still shows every item.
class StackLayout : public engine::Component {
 public:
  void Add(engine::ui::RectTransform& item) { items.emplace_back(item); }
  void Insert(size_t index, engine::ui::RectTransform& item);  // at the end when past it
  void LateUpdate() override { Arrange(); }
  void Arrange();

  float gap = 0;  // canvas units
  engine::Ref<engine::ui::RectTransform> fitInside;

 private:
  std::vector<engine::Ref<engine::ui::RectTransform>> items;
};

}  // namespace debug
