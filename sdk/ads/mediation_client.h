#pragma once

#include <memory>
#include <string>

namespace sdk {

// Why the mediation network could not load or show an ad.
struct MediationError {
  int code = 0;
  std::string description;
  // "<description> (code <code>)"
  std::string Text() const { return description + " (code " + std::to_string(code) + ")"; }
};

// What the mediation network tells of its ads. Each call may come on any thread (the network's
// own workers, as real clients do) and never while the client holds a lock of its own; a
// listener that is gone is not called.
class MediationListener {
 public:
  virtual ~MediationListener() = default;

  virtual void OnRewardedVideoAdOpened() {}
  virtual void OnRewardedVideoAdClosed() {}
  virtual void OnRewardedVideoAvailabilityChanged(bool /*available*/) {}
  virtual void OnRewardedVideoAdRewarded(const std::string& /*placement*/) {}
  virtual void OnRewardedVideoAdShowFailed(const MediationError& /*error*/) {}

  virtual void OnInterstitialAdReady() {}
  virtual void OnInterstitialAdLoadFailed(const MediationError& /*error*/) {}
  virtual void OnInterstitialAdShowSucceeded() {}
  virtual void OnInterstitialAdShowFailed(const MediationError& /*error*/) {}
  virtual void OnInterstitialAdClicked() {}
  virtual void OnInterstitialAdOpened() {}
  virtual void OnInterstitialAdClosed() {}
  // Demand-only instances.
  virtual void OnInterstitialAdLoadFailedDemandOnly(const std::string& /*instanceId*/, const MediationError& /*error*/) {}
  virtual void OnInterstitialAdShowFailedDemandOnly(const std::string& /*instanceId*/, const MediationError& /*error*/) {}
};

enum class BannerSize { Banner };
enum class BannerPosition { Top, Bottom };

// The ad mediation service's client, as the game calls it. The calls are made on the main
// thread; the answers to them come through the listeners.
class MediationClient {
 public:
  virtual ~MediationClient() = default;

  // Starts the client for the application key (8 hexadecimal characters).
  virtual void Init(const std::string& appKey) = 0;
  virtual void ShouldTrackNetworkState(bool track) = 0;
  // Held weakly: a listener is called until it is gone.
  virtual void AddListener(std::weak_ptr<MediationListener> listener) = 0;

  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual bool IsInterstitialPlacementCapped(const std::string& placement) = 0;

  // Rewarded videos are loaded by the client itself.
  virtual void ShowRewardedVideo(const std::string& placement) = 0;
  virtual bool IsRewardedVideoAvailable() = 0;
  virtual bool IsRewardedVideoPlacementCapped(const std::string& placement) = 0;

  virtual void LoadBanner(BannerSize size, BannerPosition position) = 0;
  virtual void DestroyBanner() = 0;
};

}  // namespace sdk
