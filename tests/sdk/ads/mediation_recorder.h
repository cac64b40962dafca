#pragma once

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "sdk/ads/mediation_client.h"

namespace sdk::testing_support {

// Notes every call it hears, as "Event" or "Event:code" for failures and "Rewarded:placement",
// with the thread each came on. Thread-safe: calls come on the pool's workers.
class MediationRecorder : public MediationListener {
 public:
  void OnRewardedVideoAdOpened() override { Note("RewardedOpened"); }
  void OnRewardedVideoAdClosed() override { Note("RewardedClosed"); }
  void OnRewardedVideoAvailabilityChanged(bool available) override {
    Note(available ? "RewardedAvailable" : "RewardedUnavailable");
  }
  void OnRewardedVideoAdRewarded(const std::string& placement) override { Note("Rewarded:" + placement); }
  void OnRewardedVideoAdShowFailed(const MediationError& error) override { Note("RewardedShowFailed", error); }
  void OnInterstitialAdReady() override { Note("InterstitialReady"); }
  void OnInterstitialAdLoadFailed(const MediationError& error) override { Note("InterstitialLoadFailed", error); }
  void OnInterstitialAdShowSucceeded() override { Note("InterstitialShowSucceeded"); }
  void OnInterstitialAdShowFailed(const MediationError& error) override { Note("InterstitialShowFailed", error); }
  void OnInterstitialAdOpened() override { Note("InterstitialOpened"); }
  void OnInterstitialAdClosed() override { Note("InterstitialClosed"); }

  // What was heard since the last call.
  std::vector<std::string> Take() {
    const std::lock_guard lock(mutex);
    return std::exchange(events, {});
  }
  std::set<std::thread::id> Threads() {
    const std::lock_guard lock(mutex);
    return threads;
  }

 private:
  void Note(std::string event) {
    const std::lock_guard lock(mutex);
    events.push_back(std::move(event));
    threads.insert(std::this_thread::get_id());
  }
  void Note(const std::string& event, const MediationError& error) { Note(event + ":" + std::to_string(error.code)); }

  std::mutex mutex;
  std::vector<std::string> events;
  std::set<std::thread::id> threads;
};

}  // namespace sdk::testing_support
