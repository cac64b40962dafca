/*
 * Stacks the active items downwards in one pass, then sizes and scales its own rect from the
 * total.
 */
#include "debug/stack_layout.h"

#include <algorithm>
#include <cstddef>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace debug {

void StackLayout::Insert(size_t index, engine::ui::RectTransform& item) {
  items.emplace(items.begin() + static_cast<std::ptrdiff_t>(std::min(index, items.size())), item);
}

void StackLayout::Arrange() {
  // Empty refs go first, because the loop below dereferences each one.
  std::erase_if(items, [](const auto& item) { return !item; });
  float top = 0;
  for (const auto& item : items) {
    if (!item->gameObject().activeSelf()) continue;
    item->SetAnchors({0, 1}, {1, 1});
    item->SetPivot({0.5f, 1});
    item->SetAnchoredPosition({0, -top});
    top += item->sizeDelta().y + gap;
  }
  auto* own = GetComponent<engine::ui::RectTransform>();
  if (!own) return;
  // The loop adds a gap after the last item too: heights 20 and 30 with gap 5 reach 60, so the
  // height is 55.
  const float height = std::max(0.0f, top - gap);
  own->SetSizeDelta({own->sizeDelta().x, height});
  if (!fitInside || height <= 0) return;
  // The top stays where it is whatever the scale, as the pivot is there.
  const float room = own->rect().YMax() - fitInside->rect().y;
  // Room 300 for height 400 gives 0.75; the upper bound of 1 prevents enlarging.
  const float scale = std::clamp(room / height, 0.0f, 1.0f);
  transform().SetLocalScale({scale, scale, 1});
}

}  // namespace debug
