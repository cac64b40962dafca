#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "ads/ad_disabler.h"
#include "ads/ad_event_tracker.h"
#include "ads/ad_provider.h"
#include "ads/ad_yield_instructions.h"
#include "ads/advertising_signals.h"
#include "ads/interstitial_config.h"
#include "core/async/coroutine_provider.h"
#include "core/di/injectable.h"
#include "core/di/scoped_connection.h"
#include "engine/loop/task_scope.h"
#include "engine/scene/world.h"
#include "sounds/sounds.h"

namespace ads {

// The game's one door to ads: the policy in front of the provider.
class IAdvertiser : public IAdEventTracker {
 public:
  virtual void Initialize() = 0;
  // False below the configured first level for interstitials, without asking the provider.
  virtual bool HasInterstitialAndNotCapped(const std::string& placement, int level) = 0;
  using IAdEventTracker::HasInterstitialAndNotCapped;
};

// Shows ads through the bound IAdProvider: the ads-removed switch, the fallback placements, the
// signals, the sound muted while an ad plays, the pause, and an availability watch once a second.
// A show request whose result never comes fails after kResultTimeoutSeconds. Main thread only.
class Advertiser : public IAdvertiser, public di::Injectable {
 public:
  // Longer than any real ad with its load; on the world's clock (the manual one when headless).
  static constexpr double kResultTimeoutSeconds = 120;
  static constexpr const char* kGenericInterstitial = "GenericInt";
  static constexpr const char* kGenericRewarded = "GenericRewarded";
  static constexpr const char* kBannerPlacement = "default";

  ~Advertiser() override;
  void PostConstruct() override;

  // Starts the provider, forwards its availability events, starts the availability watch and
  // follows the application's pause. Without a provider bound it says so and shows nothing.
  void Initialize() override;

  bool HasRewardedVideos() override;
  bool HasInterstitialVideos() override;
  bool HasRewardedVideoAndNotCapped(const std::string& placement) override;
  bool HasInterstitialAndNotCapped(const std::string& placement) override;
  bool HasInterstitialAndNotCapped(const std::string& placement, int level) override;
  di::Signal<bool>& RewardedAdAvailabilityChanged() override { return rewardedAvailabilityChanged; }
  di::Signal<bool>& InterstitialAdAvailabilityChanged() override { return interstitialAvailabilityChanged; }
  // Disabled at once while ads are removed; otherwise the provider's result. A provider failure,
  // or no result within kResultTimeoutSeconds, fails the task; the sound comes back either way.
  engine::Task<AdWatchResult> ShowInterstitialAd(std::string placement) override;
  engine::Task<AdWatchResult> ShowRewardedAd(std::string placement) override;
  void ShowBanner() override;
  void HideBanner() override;

  // Shows an interstitial for a per-frame routine, which waits until it is over (however it
  // ends); the result is not kept.
  WaitForAdComplete WatchAd(std::string placement);

 protected:
  virtual void OnRewardedVideoAvailabilityChanged(bool available);
  void OnInterstitialAdAvailabilityChanged(bool available);

 private:
  // The steps both kinds share once the placement is settled: the request signal, the mute, the
  // provider's answer within the time-out, the unmute, the result signal.
  template <class Requested, class Started, class Watched>
  engine::Task<AdWatchResult> Show(std::string placement, bool available, Requested& requested, Started& started,
                                   Watched& watched, engine::Task<AdWatchResult> (IAdProvider::*ask)(std::string));
  engine::Task<AdWatchResult> RunInterstitial(std::string placement);
  engine::Task<AdWatchResult> RunRewarded(std::string placement);
  // The provider's answer, or a failure once the time-out passes first.
  engine::Task<AdWatchResult> WithinTimeout(engine::Task<AdWatchResult> answer, std::string placement);
  // Uses the advertiser only while `alive` holds.
  engine::Routine CheckRoutine(std::weak_ptr<const bool> alive);
  // The provider; std::logic_error when none is bound.
  IAdProvider& Provider() const;

  // Where the time-out timers post: cleared, under its lock, as the advertiser goes, so a timer
  // firing on the clock's thread meanwhile posts nothing.
  struct TimerTarget {
    std::mutex mutex;
    engine::MainThreadQueue* queue = nullptr;
  };

  di::OptionalInject<IAdProvider> provider{this};
  di::Inject<IAdDisabler> adDisabler{this};
  di::Inject<InterstitialConfig> interstitialConfig{this};
  di::Inject<sounds::ISounds> sounds{this};
  di::Inject<core::ICoroutineProvider> coroutines{this};
  di::Inject<engine::World> world{this};
  di::Inject<InterstitialAdRequested> interstitialRequested{this};
  di::Inject<InterstitialAdStarted> interstitialStarted{this};
  di::Inject<InterstitialAdWatched> interstitialWatched{this};
  di::Inject<RewardedAdRequested> rewardedRequested{this};
  di::Inject<RewardedAdStarted> rewardedStarted{this};
  di::Inject<RewardedAdWatched> rewardedWatched{this};
  di::Inject<BannerRequested> bannerRequested{this};
  di::Inject<BannerStarted> bannerStarted{this};
  di::Inject<BannerWatched> bannerWatched{this};

  di::Signal<bool> rewardedAvailabilityChanged;
  di::Signal<bool> interstitialAvailabilityChanged;
  di::ScopedConnection providerRewarded, providerInterstitial, pause;
  bool isPaused = false;
  bool initialized = false;
  std::shared_ptr<const bool> alive = std::make_shared<const bool>(true);  // the watch ends when it goes
  std::shared_ptr<TimerTarget> timerTarget = std::make_shared<TimerTarget>();
  engine::TaskScope tasks;  // last: the show requests in flight end first
};

}  // namespace ads
