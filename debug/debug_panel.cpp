/*
 * Fills the panel once, at its start: each section's template becomes a header and a body under
 * content, and a single Arrange after the last item lays out the stack. Place gives every item two
 * separate orders, one in the stack and one among the siblings.
 */
#include "debug/debug_panel.h"

#include <string_view>

#include "debug/debug_component_header.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"

namespace debug {

std::string SectionTitle(const std::string& templateName) {
  static constexpr std::string_view kSuffix = "DebugComponent";
  std::string title = templateName;
  // Searches again after each cut until none is left: "LevelDebugComponent" becomes "Level".
  for (auto at = title.find(kSuffix); at != std::string::npos; at = title.find(kSuffix)) title.erase(at, kSuffix.size());
  return title;
}

void DebugPanel::OnStart() {
  if (!content) return;
  for (const engine::Template* section : resources->LoadAllTemplates(kComponentsFolder)) {
    AddHeader(SectionTitle(section->name()));
    AddSection(*section);
  }
  if (!runtimeOptions->Options().empty() && optionsPanel) {
    AddHeader("Runtime options");
    AddSection(*optionsPanel);
  }
  content->Arrange();
}

void DebugPanel::AddHeader(const std::string& text) {
  // Without a header template the sections are still stacked, only untitled.
  if (!headerPrefab) return;
  auto& header = headerPrefab->Instantiate(world(), &content->transform());
  if (auto* view = header.GetComponent<DebugComponentHeader>(); view && view->header) view->header->SetText(text);
  Place(header);
}

void DebugPanel::AddSection(const engine::Template& section) { Place(section.Instantiate(world(), &content->transform())); }

void DebugPanel::Place(engine::GameObject& item) {
  // Placing A and then B leaves the children as B, A, so A is drawn later and lies over B.
  item.transform().SetAsFirstSibling();
  if (auto* rect = item.GetComponent<engine::ui::RectTransform>()) content->Add(*rect);
}

void DebugPanel::Close() { world().Destroy(gameObject()); }

}  // namespace debug
