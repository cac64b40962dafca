/*
 * Builds the full-screen ad and runs it off the clock it is given. Update compares the time with
 * the two deadlines and shows the close button, refreshes the countdown or ends the ad. The
 * `ended` callback doubles as the state: while it is set the ad is on, and each way out empties it
 * first, so at most one ending is reported.
 */
#include "sdk/ads/ad_overlay.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/loop/clock.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/ads/ad_screen_parts.h"

namespace sdk {
namespace {

constexpr engine::Color kPanelColor{0.04f, 0.04f, 0.07f, 0.97f};
constexpr engine::Color kCloseColor{0.3f, 0.3f, 0.34f, 1};
// A thumb's worth on the narrowest phone (the game's own buttons are 220 units tall).
constexpr engine::Vector2 kCloseSize{320, 220};

}  // namespace

AdOverlay& AdOverlay::Open(engine::World& world, const engine::Clock& clock, Showing showing, Ended ended) {
  auto& root = AdCanvas(world, "AdOverlay", kAdOverlaySortingOrder);
  auto& overlay = root.AddComponent<AdOverlay>(clock, std::move(showing), std::move(ended));
  overlay.Build();
  return overlay;
}

AdOverlay::AdOverlay(const engine::Clock& clock, Showing showing, Ended ended)
    : clock(clock), showing(std::move(showing)), ended(std::move(ended)) {}

void AdOverlay::Build() {
  auto& root = gameObject();
  // The panel is the raycast target under everything else of the overlay: touches end here.
  auto& panel = AdRect(root, "Panel", AdPlace::Stretched()).gameObject();
  panel.AddComponent<engine::ui::Image>().SetColor(kPanelColor);
  AdLabel(panel, "Title", AdPlace::At(0.5f, 0.7f, {}, {1000, 140}), showing.title, 96);
  AdLabel(panel, "Placement", AdPlace::At(0.5f, 0.62f, {}, {1000, 90}), showing.placement, 56);
  countdown = AdLabel(panel, "Countdown", AdPlace::At(0.5f, 0.5f, {}, {600, 200}), "", 140);

  // Anchored and pivoted on the panel's top right corner, so the negative offsets move it inward.
  auto& close = AdRect(panel, "Close", AdPlace::At(1, 1, {-40, -40}, kCloseSize)).gameObject();
  close.AddComponent<engine::ui::Image>().SetColor(kCloseColor);
  close.AddComponent<engine::ui::Button>().onClick().Add([this] { End(Ending::ClosedByViewer); });
  AdLabel(close, "Label", AdPlace::Stretched(), "Close", 72);
  close.SetActive(false);
  closeObject = close;
  // Fills in the countdown at once, and shows the button if its time is already due.
  Update();
}

engine::ui::Button* AdOverlay::closeButton() const {
  if (!ended || !closeObject || !closeObject->activeSelf()) return nullptr;
  return closeObject->GetComponent<engine::ui::Button>();
}

void AdOverlay::Update() {
  if (!ended) return;
  const double now = clock.Now();
  // Tested first, so a late frame that passes both deadlines ends the ad without showing the
  // button.
  if (now >= showing.endsAt) {
    End(Ending::RanOut);
    return;
  }
  if (now >= showing.closeButtonAt && closeObject && !closeObject->activeSelf()) closeObject->SetActive(true);
  // Rounded up: 4.2 s left reads 5, and the last second reads 1 rather than 0.
  const long remaining = std::lround(std::ceil(showing.endsAt - now));
  if (remaining != shownSeconds && countdown) {
    shownSeconds = remaining;
    countdown->SetText(std::to_string(remaining) + " s");
  }
}

void AdOverlay::End(Ending ending) {
  if (!ended) return;
  // Emptied before Destroy, because OnDestroy would otherwise report Removed as a second ending.
  // The explicit null is needed since a moved-from std::function has an unspecified state.
  Ended call = std::move(ended);
  ended = nullptr;
  world().Destroy(gameObject());
  call(ending);
}

void AdOverlay::Dismiss() {
  // With the callback gone, OnDestroy finds nothing to report.
  ended = nullptr;
  world().Destroy(gameObject());
}

void AdOverlay::OnDestroy() {
  // Still set here when neither End nor Dismiss has run, so the object was destroyed from
  // elsewhere.
  if (!ended) return;
  Ended call = std::move(ended);
  ended = nullptr;
  call(Ending::Removed);
}

}  // namespace sdk
