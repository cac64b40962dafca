#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/ad_provider.h"
#include "ads/ironsource/iron_source_settings.h"
#include "core/async/coroutine_provider.h"
#include "core/di/injectable.h"
#include "engine/loop/completion_source.h"
#include "sdk/ads/mediation_client.h"

namespace ads {

class IronSourceListener;

// Loads and shows ads through the mediation service's client (bound by the application). The
// client's events come on any thread; each that does more than log goes on on the main thread,
// and only while this provider lives. At most one ad is pending: a newer show request ends the
// earlier one with Closed. Main thread only; must be owned by a shared_ptr (the context makes it
// so), since the events find it through a weak one.
class IronSourceAdProvider : public IAdProvider,
                             public di::Injectable,
                             public std::enable_shared_from_this<IronSourceAdProvider> {
 public:
  // Real seconds after a failed load before the next one, whatever the time scale.
  static constexpr double DelayAfterInterstitialAdLoadFail = 3.0;

  // An ad still pending ends with Closed, so whoever waits for it goes on.
  ~IronSourceAdProvider() override;
  // Without a client bound, a std::logic_error saying where it belongs.
  void PostConstruct() override;

  // Starts the client with the settings' key, tracks the network, loads the first interstitial
  // and listens to the client's events.
  void Start() override;

  bool HasRewardedVideos() override { return rewardedVideoAvailability; }
  bool HasInterstitialVideos() override { return InterstitialVideosAvailability; }
  bool HasRewardedVideoAndNotCapped(const std::string& placement) override;
  bool HasInterstitialAndNotCapped(const std::string& placement) override;
  di::Signal<bool>& RewardedAdAvailabilityChanged() override { return rewardedAvailabilityChanged; }
  di::Signal<bool>& InterstitialAdAvailabilityChanged() override { return interstitialAvailabilityChanged; }

  // NotTimeForAd at once (and a load) when no interstitial is ready; otherwise ends with the ad.
  engine::Task<AdWatchResult> ShowInterstitialAd(std::string placement) override;
  // Shown without a readiness test: the client answers with a show failure when it has none.
  engine::Task<AdWatchResult> ShowRewardedAd(std::string placement) override;
  void ShowBanner() override;  // the standard banner at the bottom
  void HideBanner() override;

 private:
  friend class IronSourceListener;

  // The client's events, on the main thread.
  void OnRewardedVideoAvailabilityChanged(bool available);
  void OnInterstitialAdLoadFailed();
  void OnInterstitialAdClosed();
  // A show failure of either kind, or a demand-only load failure: the ad is over, load again.
  void OnInterstitialAdFailed();

  // Ends the pending ad, if any, with `result`, then refreshes both availabilities.
  void AdWatchIsOverWithResult(AdWatchResult result);
  // Makes a new pending ad, ending with Closed any that is still pending.
  engine::Task<AdWatchResult> BeginPendingAd();
  // Ends the pending ad, if any. It is cleared first: whoever waits for it goes on inside this
  // call and may ask for another ad.
  void FinishPendingAd(AdWatchResult result);
  // Reads the client's answer, keeps it and raises the event with it, changed or not.
  void ChangeRewardedAvailability();
  void ChangeInterstitialAvailability();

  di::OptionalInject<sdk::MediationClient> boundClient{this};
  di::Inject<core::ICoroutineProvider> coroutiner{this};
  di::Inject<IronSourceSettingsService> settings{this};

  std::shared_ptr<sdk::MediationClient> client;
  std::optional<engine::CompletionSource<AdWatchResult>> currentlyShownAd;
  bool rewardedVideoAvailability = false;
  bool InterstitialVideosAvailability = false;
  di::Signal<bool> rewardedAvailabilityChanged;
  di::Signal<bool> interstitialAvailabilityChanged;
  std::shared_ptr<IronSourceListener> listener;  // the client holds it weakly
};

}  // namespace ads
