#pragma once

#include <string>

#include "ads/ad_provider.h"
#include "ads/fake/fake_ad_window.h"
#include "core/di/injectable.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"
#include "engine/tween/tween.h"
#include "ui/ui_builder.h"

namespace ads {

// The development stand-in for an ad service: after initDelay real seconds every ad is there and
// never capped, and each one is a FakeAdWindow. Main thread only.
class FakeAdProvider : public IAdProvider, public di::Injectable {
 public:
  float initDelay = 4;  // real seconds from Start until ads are there

  ~FakeAdProvider() override;

  // Ads are there initDelay seconds later, whatever the time scale.
  void Start() override;

  bool HasRewardedVideos() override { return isReady; }
  bool HasInterstitialVideos() override { return isReady; }
  bool HasRewardedVideoAndNotCapped(const std::string&) override { return isReady; }
  bool HasInterstitialAndNotCapped(const std::string&) override { return isReady; }
  // Never raised: the answers change only once, and the advertiser polls.
  di::Signal<bool>& RewardedAdAvailabilityChanged() override { return rewardedAvailabilityChanged; }
  di::Signal<bool>& InterstitialAdAvailabilityChanged() override { return interstitialAvailabilityChanged; }

  engine::Task<AdWatchResult> ShowInterstitialAd(std::string placement) override;
  engine::Task<AdWatchResult> ShowRewardedAd(std::string placement) override;
  // On the scene's FakeBannerPanel, if there is one.
  void ShowBanner() override;
  void HideBanner() override;

  // Cancels the ad window being shown, if any.
  void ForceCloseAd();

 private:
  // Shows a window for the ad; ends with the window's result. Fails when the window cannot be made
  // (no UI root, no template).
  engine::Task<AdWatchResult> ShowAd(std::string placement, bool isRewarded);
  void SetBannerShown(bool shown);

  di::Inject<ui::UiBuilder> uiBuilder{this};
  di::Inject<engine::World> world{this};

  bool isReady = false;
  engine::Tween readyCall;
  engine::Ref<FakeAdWindow> window;  // the ad being shown; empty once its window is gone
  di::Signal<bool> rewardedAvailabilityChanged;
  di::Signal<bool> interstitialAvailabilityChanged;
};

}  // namespace ads
