/*
 * On each Update, either lifts the finger put down earlier or looks for an ad to close. The last
 * canvas in draw order is the topmost, and its close button is pressed only if its object carries
 * an AdOverlay that has one.
 */
#include "app/ad_closer.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "sdk/ads/ad_overlay.h"

namespace vorpelquist {

AdCloser::AdCloser(engine::Loop& loop, engine::World& world, engine::TouchInput& input)
    : loop(loop), world(world), tap(input) {
  frameHandler = loop.AddPhaseHandler(engine::FramePhase::Update, [this] { Frame(); });
}

// The handler captures this, so it must not outlive the object.
AdCloser::~AdCloser() { loop.RemovePhaseHandler(frameHandler); }

void AdCloser::Frame() {
  if (tap.IsDown()) {
    tap.Release();
    return;
  }
  // What lies on top of the screen: an ad covers everything while it runs.
  engine::ui::UiSystem::Of(world).CanvasesInDrawOrder(canvases);
  if (canvases.empty()) return;
  const auto* overlay = canvases.back()->gameObject().GetComponent<sdk::AdOverlay>();
  if (overlay == nullptr) return;
  if (engine::ui::Button* close = overlay->closeButton(); close != nullptr && tap.Press(*close)) ++tapped;
}

}  // namespace vorpelquist
