/*
 * Builds the game scene's UI tree from the top down: canvas, safe area, then the HUD and the
 * parents that windows and pop-ups are put under. The order of the calls is the order of the
 * siblings, and so what draws over what. The UiRoot comes last because it is given the transforms
 * of parents that must exist by then.
 */
#include "content/ui_canvas.h"

#include "ads/fake/fake_banner_panel.h"
#include "content/debug_templates.h"
#include "content/hud.h"
#include "content/ui_parts.h"
#include "engine/math/color.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "presentation/safe_area_scaler.h"
#include "ui/ui_background.h"
#include "ui/ui_root.h"

namespace content {
namespace {

// A dim full-screen catcher of clicks behind a window.
void BuildBackground(engine::GameObject& root) {
  root.AddComponent<engine::ui::RectTransform>().Stretch();
  // Black at alpha 0.6 leaves 40% of the picture behind it visible.
  root.AddComponent<engine::ui::Image>().SetColor(engine::Color(0, 0, 0, 0.6f));
  root.AddComponent<engine::ui::Button>();
  root.AddComponent<ui::UiBackground>();
}

// Where a banner ad lies: at the bottom of the safe area, over everything else. The panel sizes
// itself and drops its image, so it never hides anything.
void BuildBannerPlace(engine::GameObject& safeArea) {
  // Both anchors and the pivot sit at the middle of the bottom edge, so the panel grows upwards
  // and evenly to both sides from the zero size given here.
  auto& banner = UiObject(safeArea, "FakeBanner", Placement{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {}, {}});
  banner.gameObject().AddComponent<engine::ui::Image>().SetRaycastTarget(false);
  banner.gameObject().AddComponent<ads::FakeBannerPanel>();
}

}  // namespace

void BuildUiCanvas(engine::World& world, engine::Scene& scene) {
  auto& root = world.CreateInScene("UI", scene);
  root.AddComponent<engine::ui::Canvas>();
  auto& safeArea = UiObject(root, "SafeArea", Placement::Stretched());
  safeArea.gameObject().AddComponent<presentation::SafeAreaScaler>();
  BuildHud(UiObject(safeArea.gameObject(), "Hud", Placement::Stretched()).gameObject());
  auto& windows = UiObject(safeArea.gameObject(), "Windows", Placement::Stretched());
  auto& popUps = UiObject(safeArea.gameObject(), "PopUps", Placement::Stretched());
  BuildBannerPlace(safeArea.gameObject());
  AddDebugButton(safeArea.gameObject());
  auto& uiRoot = root.AddComponent<ui::UiRoot>();
  uiRoot.SetType(ui::UiRootType::Local);
  uiRoot.SetWindowsParent(&windows.transform());
  uiRoot.SetPopUpsParent(&popUps.transform());
  // BuildBackground is only stored here; it runs on the root of each background made from the
  // template.
  uiRoot.SetBack(engine::Template("UiBackground", BuildBackground));
}

}  // namespace content
