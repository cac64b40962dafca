/*
 * Keeps one chosen index and builds the list of rows as child objects each time it expands. A
 * row's click runs Choose(), which collapses the list and sets the value; each value change passes
 * through Fit() and then Show(), which alone writes the index, the caption and the event.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::ui {

void Dropdown::SetOptions(std::vector<std::string> options) {
  // The rows hold indices into the old options, so they go first.
  Collapse();
  choices = std::move(options);
  // With index 4 and three new options this shows 2; from -1 it shows 0 and raises the event.
  Show(Fit(chosen));
}

void Dropdown::SetValue(int index) { Show(Fit(index)); }

int Dropdown::Fit(int index) const {
  return choices.empty() ? -1 : std::clamp(index, 0, static_cast<int>(choices.size()) - 1);
}

void Dropdown::Show(int index) {
  const bool change = index != chosen;
  chosen = index;
  // Set even when the index is unchanged, since new options may put other words there.
  if (Text* caption = captionText.Get()) caption->SetText(chosen >= 0 ? choices[static_cast<size_t>(chosen)] : "");
  if (change) changed.Raise(chosen);
}

void Dropdown::Expand() {
  if (isExpanded() || choices.empty() || !IsInteractable()) return;
  const auto* own = GetComponent<RectTransform>();
  RectPlacement placement;
  // The height before scaling: the rows are children, so the Transform's scale reaches them
  // anyway.
  const float rowHeight = own && own->Place(placement) ? placement.layout.height : 0;

  GameObject& options = world().Create("Options", &transform());
  auto& area = options.AddComponent<RectTransform>();
  // Anchored along the dropdown's bottom edge with the pivot at its own top, the list hangs below.
  area.SetAnchors({0, 0}, {1, 0});
  area.SetPivot({0.5f, 1});
  area.SetSizeDelta({0, rowHeight * static_cast<float>(choices.size())});
  for (size_t i = 0; i < choices.size(); ++i) {
    GameObject& row = world().Create("Option " + std::to_string(i), &options.transform());
    auto& place = row.AddComponent<RectTransform>();
    place.SetAnchors({0, 1}, {1, 1});
    place.SetPivot({0.5f, 1});
    // With 40-unit rows, row 2 starts 80 below the list's top.
    place.SetAnchoredPosition({0, -rowHeight * static_cast<float>(i)});
    place.SetSizeDelta({0, rowHeight});
    row.AddComponent<Image>();
    // The click checks this reference, as the dropdown may be gone by then.
    const Ref<Dropdown> self = this;
    row.AddComponent<Button>().onClick().Add([self, i] {
      if (self) self->Choose(static_cast<int>(i));
    });
    GameObject& label = world().Create("Label", &row.transform());
    label.AddComponent<RectTransform>().Stretch();
    label.AddComponent<Text>().SetText(choices[i]);
  }
  list = options;
}

void Dropdown::Collapse() {
  GameObject* options = list.Get();
  if (!options) return;
  list.Reset();
  // Gone from sight and from raycasts now; destroyed at the end of the frame, which is safe
  // from inside one of its own rows' clicks.
  options->SetActive(false);
  world().Destroy(*options);
}

void Dropdown::OnPointerClick(const PointerEventData& /*eventData*/) {
  if (isExpanded()) {
    Collapse();
  } else {
    Expand();
  }
}

void Dropdown::Choose(int index) {
  Collapse();
  SetValue(index);  // last: a listener may destroy the dropdown
}

}  // namespace engine::ui
