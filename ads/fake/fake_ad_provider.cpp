/*
 * Answers ad requests with a window in place of a real ad. Start arms a delayed call that sets the
 * one flag behind all the availability queries; showing an ad does not check it. Each request
 * shares a completion source with its window, so the window decides the result and the request
 * only waits.
 */
#include "ads/fake/fake_ad_provider.h"

#include <utility>

#include "ads/fake/fake_banner_panel.h"
#include "engine/tween/tween_manager.h"

namespace ads {

// The delayed call captures this, so it must not outlive the provider.
FakeAdProvider::~FakeAdProvider() { readyCall.Kill(); }

void FakeAdProvider::Start() {
  readyCall = engine::TweenManager::Of(*world)
                  .DelayedCall(initDelay, [this] { isReady = true; })
                  .SetUpdateMode(engine::UpdateMode::UnscaledTime);
}

engine::Task<AdWatchResult> FakeAdProvider::ShowInterstitialAd(std::string placement) {
  return ShowAd(std::move(placement), false);
}

engine::Task<AdWatchResult> FakeAdProvider::ShowRewardedAd(std::string placement) {
  return ShowAd(std::move(placement), true);
}

engine::Task<AdWatchResult> FakeAdProvider::ShowAd(std::string placement, bool isRewarded) {
  engine::CompletionSource<AdWatchResult> request;
  auto& made = uiBuilder->CreateWindow<FakeAdWindow>(ui::UiRootType::Local, nullptr, false);
  // A newer ad replaces this reference, so ForceCloseAd reaches only the latest window.
  window = &made;
  made.Placement = std::move(placement);
  made.IsRewarded = isRewarded;
  made.Tcs = request;
  // Only the request from here on: the provider may be gone when it completes.
  co_return co_await request.GetTask();
}

void FakeAdProvider::ShowBanner() { SetBannerShown(true); }

void FakeAdProvider::HideBanner() { SetBannerShown(false); }

void FakeAdProvider::SetBannerShown(bool shown) {
  if (auto* panel = world->FindObjectOfType<FakeBannerPanel>()) panel->SetBannerShown(shown);
}

void FakeAdProvider::ForceCloseAd() {
  if (window) window->Cancel();
}

}  // namespace ads
