#pragma once

#include <memory>
#include <string>

#include "sdk/ads/mediation_client.h"

namespace ads {

class IronSourceAdProvider;

// The provider's ear on the mediation client. Events come on any thread: each logs what the
// service said at once, then hands its effect to the main thread, where it runs only if the
// provider is still there.
class IronSourceListener final : public sdk::MediationListener {
 public:
  explicit IronSourceListener(std::weak_ptr<IronSourceAdProvider> provider) : provider(std::move(provider)) {}

  void OnRewardedVideoAdClosed() override;
  void OnRewardedVideoAvailabilityChanged(bool available) override;
  void OnRewardedVideoAdShowFailed(const sdk::MediationError& error) override;

  void OnInterstitialAdReady() override;
  void OnInterstitialAdLoadFailed(const sdk::MediationError& error) override;
  void OnInterstitialAdShowSucceeded() override;
  void OnInterstitialAdShowFailed(const sdk::MediationError& error) override;
  void OnInterstitialAdOpened() override;
  void OnInterstitialAdClosed() override;
  void OnInterstitialAdLoadFailedDemandOnly(const std::string& instanceId, const sdk::MediationError& error) override;
  void OnInterstitialAdShowFailedDemandOnly(const std::string& instanceId, const sdk::MediationError& error) override;

 private:
  template <class Effect>
  void OnMainThread(Effect effect) const;

  std::weak_ptr<IronSourceAdProvider> provider;
};

}  // namespace ads
