/*
 * Runs a fake ad from count-down to result. OnStart launches the routine that fixes endTime and
 * refreshes the label, and TryClose checks the clock against that same endTime. Finish and
 * OnDestroy both complete the request through TrySetResult, where the first result wins.
 */
#include "ads/fake/fake_ad_window.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "engine/loop/clock.h"
#include "engine/loop/loop.h"
#include "engine/scene/world.h"

namespace ads {
namespace {

constexpr float kMaxWaitSeconds = 3600;  // a template's wait beyond an hour is a slip

std::chrono::system_clock::duration Seconds(float seconds) {
  // NaN or infinity gives 0, -5 gives 0 and 5000 gives 3600, which keeps the cast to clock ticks
  // in range.
  const float bounded = std::isfinite(seconds) ? std::clamp(seconds, 0.0f, kMaxWaitSeconds) : 0.0f;
  return std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::duration<double>(bounded));
}

}  // namespace

void FakeAdWindow::OnStart() { StartCoroutine(CountDown()); }

void FakeAdWindow::OnDestroy() {
  // Changes nothing once Finish has set a result; otherwise it keeps the request from waiting on a
  // window that is gone.
  Tcs.TrySetResult(AdWatchResult::Closed);
  ui::Window<>::OnDestroy();
}

void FakeAdWindow::TryClose() {
  if (world().loop().clock().UtcNow() < endTime) return;
  Finish(AdWatchResult::Watched);
}

void FakeAdWindow::Cancel() { Finish(AdWatchResult::Closed); }

void FakeAdWindow::Finish(AdWatchResult result) {
  const engine::Ref<FakeAdWindow> self(this);  // whoever waited goes on inside TrySetResult
  // Only the call that set the result closes the window, and only if the window survived the code
  // resumed by it.
  if (Tcs.TrySetResult(result) && self) Close();
}

engine::Routine FakeAdWindow::CountDown() {
  if (placement) placement->SetText(Placement);
  if (enableWhenRewarded) enableWhenRewarded->SetActive(IsRewarded);
  // Replaces the template's value, so a waitTime of 30 becomes 1 for an interstitial.
  if (!IsRewarded) waitTime = kInterstitialSeconds;
  const engine::Clock& clock = world().loop().clock();
  endTime = clock.UtcNow() + Seconds(waitTime);
  while (endTime > clock.UtcNow()) {
    const double remaining = std::chrono::duration<double>(endTime - clock.UtcNow()).count();
    // To the nearest whole second, halves to even (the default rounding mode).
    if (timer) timer->SetText(fmt::format("{0} seconds", static_cast<long long>(std::nearbyint(remaining))));
    // Waits in game time while endTime follows the UTC clock: in a stopped game the label freezes,
    // yet TryClose works once endTime has passed.
    co_await engine::WaitForSeconds(1);
  }
  if (timer) timer->SetText("Close");
}

}  // namespace ads
