/*
 * Makes a row for each registered option and keeps its view, so that Reset can later find the
 * slider and default of each.
 */
#include "debug/options_panel.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace debug {

void OptionsPanel::OnStart() {
  if (!optionViewPrefab || !rows) return;
  // A copy: an option's handler may add options while its row is made.
  const auto options = runtimeOptions->Options();
  for (const auto& option : options) {
    auto& row = optionViewPrefab->Instantiate(world(), &rows->transform());
    auto* view = row.GetComponent<OptionView>();
    if (!view) continue;
    // The first row goes in at 0 and the second at 1, ahead of what the stack already held.
    if (auto* rect = row.GetComponent<engine::ui::RectTransform>()) rows->Insert(views.size(), *rect);
    views.emplace_back(view);
    view->Init(option);
  }
  rows->Arrange();
}

void OptionsPanel::Reset() {
  // Set on the slider rather than the option, so the row's text and fill follow.
  for (const auto& view : views)
    if (view && view->slider && view->option) view->slider->SetValue(view->option->Default());
}

}  // namespace debug
