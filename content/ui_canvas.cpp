#include "content/ui_canvas.h"

#include "content/hud.h"
#include "content/ui_parts.h"
#include "engine/math/rect.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui/ui_root.h"

namespace content {
namespace {

// Anchors `panel` to the canvas's safe area.
void FitToSafeArea(engine::ui::RectTransform& panel, const engine::ui::Canvas& canvas) {
  const engine::Vector2 size = canvas.size();
  const engine::Rect safe = canvas.SafeArea();
  if (size.x <= 0 || size.y <= 0) return;
  panel.SetAnchors({safe.XMin() / size.x, safe.YMin() / size.y}, {safe.XMax() / size.x, safe.YMax() / size.y});
  panel.SetSizeDelta({0, 0});
}

}  // namespace

void BuildUiCanvas(engine::World& world, engine::Scene& scene, const engine::Resources* resources) {
  auto& root = world.CreateInScene("UI", scene);
  auto& canvas = root.AddComponent<engine::ui::Canvas>();
  auto& safeArea = UiObject(root, "SafeArea", Placement::Stretched());
  FitToSafeArea(safeArea, canvas);
  BuildHud(UiObject(safeArea.gameObject(), "Hud", Placement::Stretched()).gameObject());
  auto& windows = UiObject(safeArea.gameObject(), "Windows", Placement::Stretched());
  auto& popUps = UiObject(safeArea.gameObject(), "PopUps", Placement::Stretched());
  auto& uiRoot = root.AddComponent<ui::UiRoot>();
  uiRoot.type = ui::UiRootType::Local;
  uiRoot.windowsParent = &windows.transform();
  uiRoot.popUpsParent = &popUps.transform();
  if (resources != nullptr) uiRoot.back = resources->LoadTemplate("UI/UiBackground");
}

}  // namespace content
