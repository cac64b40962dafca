#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sdk/ads/mediation_client.h"

namespace ads::testing_support {

// A mediation client that notes every call ("Init 5f3a9c21", "LoadInterstitial", ...) and
// answers from its fields; the test raises the events itself, through Listener(). Main thread
// only, like the calls it stands for.
class ScriptedMediationClient : public sdk::MediationClient {
 public:
  bool interstitialReady = true;
  bool rewardedAvailable = false;
  std::set<std::string> capped;  // placements capped for both kinds
  std::vector<std::string> calls;

  // The listener the provider added; null once it has gone.
  std::shared_ptr<sdk::MediationListener> Listener() const { return listener.lock(); }
  int Count(const std::string& call) const {
    int count = 0;
    for (const auto& made : calls) count += made == call;
    return count;
  }

  void Init(const std::string& appKey) override { calls.push_back("Init " + appKey); }
  void ShouldTrackNetworkState(bool track) override {
    calls.push_back(std::string("ShouldTrackNetworkState ") + (track ? "true" : "false"));
  }
  void AddListener(std::weak_ptr<sdk::MediationListener> added) override {
    calls.push_back("AddListener");
    listener = std::move(added);
  }
  void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
  bool IsInterstitialReady() override { return interstitialReady; }
  void ShowInterstitial(const std::string& placement) override { calls.push_back("ShowInterstitial " + placement); }
  bool IsInterstitialPlacementCapped(const std::string& placement) override { return capped.count(placement) > 0; }
  void ShowRewardedVideo(const std::string& placement) override { calls.push_back("ShowRewardedVideo " + placement); }
  bool IsRewardedVideoAvailable() override { return rewardedAvailable; }
  bool IsRewardedVideoPlacementCapped(const std::string& placement) override { return capped.count(placement) > 0; }
  void LoadBanner(sdk::BannerSize, sdk::BannerPosition position) override {
    calls.push_back(std::string("LoadBanner ") + (position == sdk::BannerPosition::Bottom ? "Bottom" : "Top"));
  }
  void DestroyBanner() override { calls.push_back("DestroyBanner"); }

 private:
  std::weak_ptr<sdk::MediationListener> listener;
};

}  // namespace ads::testing_support
