#pragma once

#include <string>

#include "ads/ad_watch_result.h"
#include "core/di/signal.h"
#include "engine/loop/task.h"

namespace ads {

// What the advertiser and the ad providers both answer: whether ads are there, and showing them.
// Main thread only; a show request's task finishes on the main thread.
class IAdEventTracker {
 public:
  virtual ~IAdEventTracker() = default;

  virtual bool HasRewardedVideos() = 0;
  virtual bool HasInterstitialVideos() = 0;
  virtual bool HasRewardedVideoAndNotCapped(const std::string& placement) = 0;
  virtual bool HasInterstitialAndNotCapped(const std::string& placement) = 0;
  // Raised with the new availability (by a provider: on every refresh, changed or not).
  virtual di::Signal<bool>& RewardedAdAvailabilityChanged() = 0;
  virtual di::Signal<bool>& InterstitialAdAvailabilityChanged() = 0;
  // Finishes once the ad is over, with how it ended.
  virtual engine::Task<AdWatchResult> ShowInterstitialAd(std::string placement) = 0;
  virtual engine::Task<AdWatchResult> ShowRewardedAd(std::string placement) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
};

}  // namespace ads
