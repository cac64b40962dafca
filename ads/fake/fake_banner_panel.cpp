/*
 * Sizes the object's rect from the screen's dpi and the canvas scale, once on waking and again on
 * every update. Image removal is requested only after the first sizing.
 */
#include "ads/fake/fake_banner_panel.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace ads {

void FakeBannerPanel::Awake() {
  image = GetComponent<engine::ui::Image>();
  Resize();
  if (image) world().Destroy(*image);
  SetBannerShown(false);
}

void FakeBannerPanel::Update() { Resize(); }

void FakeBannerPanel::SetBannerShown(bool shown) {
  if (image) image->SetEnabled(shown);
}

void FakeBannerPanel::Resize() {
  auto* rect = GetComponent<engine::ui::RectTransform>();
  const engine::ui::Canvas* canvas = rect ? rect->canvas() : nullptr;
  if (!canvas) return;
  const auto& screen = engine::ui::UiSystem::Of(world());
  const float canvasWidth = canvas->size().x;
  // The negated test also turns away a NaN width, and zero never reaches the division below.
  if (!(canvasWidth > 0)) return;
  const float pixelsPerUnit = screen.ScreenSize().x / canvasWidth;
  const float dpi = screen.Dpi();
  // With a 1080 pixel screen, a 540 unit canvas and 326 dpi, pixelsPerUnit is 2, giving about 320
  // x 50 units.
  rect->SetSizeDelta({dpi * kWidthPerDpi / pixelsPerUnit, dpi * kHeightPerDpi / pixelsPerUnit});
}

}  // namespace ads
