/*
 * Builds the banner from the shared ad parts: a persistent root canvas, one tinted strip and a
 * label stretched over it.
 */
#include "sdk/ads/ad_banner_strip.h"

#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "sdk/ads/ad_screen_parts.h"

namespace sdk {
namespace {

constexpr engine::Color kStripColor{0.1f, 0.1f, 0.14f, 0.92f};
// The standard banner's 320 x 50 shape across the 1080-unit canvas.
constexpr float kStripHeight = 1080.0f * 50 / 320;

}  // namespace

engine::GameObject& ShowBannerStrip(engine::World& world, bool atTop) {
  auto& root = AdCanvas(world, "AdBanner", kAdBannerSortingOrder);
  // The anchors and the pivot share one screen edge, 1 for the top and 0 for the bottom, so the
  // strip spans the full width and extends inward by 168.75 units.
  const float edge = atTop ? 1.0f : 0.0f;
  auto& strip = AdRect(root, "Strip", {{0, edge}, {1, edge}, {0.5f, edge}, {}, {0, kStripHeight}}).gameObject();
  auto& image = strip.AddComponent<engine::ui::Image>();
  image.SetColor(kStripColor);
  image.SetRaycastTarget(false);
  AdLabel(strip, "Label", AdPlace::Stretched(), "Advertisement", 48);
  return root;
}

}  // namespace sdk
