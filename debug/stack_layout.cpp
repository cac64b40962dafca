#include "debug/stack_layout.h"

#include <algorithm>
#include <cstddef>

#include "engine/scene/game_object.h"

namespace debug {

void StackLayout::Insert(size_t index, engine::ui::RectTransform& item) {
  items.emplace(items.begin() + static_cast<std::ptrdiff_t>(std::min(index, items.size())), item);
}

void StackLayout::Arrange() {
  std::erase_if(items, [](const auto& item) { return !item; });
  float top = 0;
  for (const auto& item : items) {
    if (!item->gameObject().activeSelf()) continue;
    item->SetAnchors({0, 1}, {1, 1});
    item->SetPivot({0.5f, 1});
    item->SetAnchoredPosition({0, -top});
    top += item->sizeDelta().y + gap;
  }
  if (auto* own = GetComponent<engine::ui::RectTransform>())
    own->SetSizeDelta({own->sizeDelta().x, std::max(0.0f, top - gap)});
}

}  // namespace debug
