#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ads/ad_provider.h"
#include "engine/loop/completion_source.h"

namespace ads::testing {

// A provider that answers as the test says: its availability is set by hand, each show request
// waits until the test (or `onShow`) finishes it, and what it is asked is noted in `journal`.
class ScriptedAdProvider : public IAdProvider {
 public:
  using Answer = engine::CompletionSource<AdWatchResult>;

  void Start() override { ++starts; }
  bool HasRewardedVideos() override { return rewardedReady; }
  bool HasInterstitialVideos() override { return interstitialReady; }
  bool HasRewardedVideoAndNotCapped(const std::string& placement) override {
    Note("rewarded? " + placement);
    return rewardedReady;
  }
  bool HasInterstitialAndNotCapped(const std::string& placement) override {
    Note("interstitial? " + placement);
    return interstitialReady;
  }
  di::Signal<bool>& RewardedAdAvailabilityChanged() override { return rewardedChanged; }
  di::Signal<bool>& InterstitialAdAvailabilityChanged() override { return interstitialChanged; }
  engine::Task<AdWatchResult> ShowInterstitialAd(std::string placement) override { return Show("interstitial " + placement); }
  engine::Task<AdWatchResult> ShowRewardedAd(std::string placement) override { return Show("rewarded " + placement); }
  void ShowBanner() override { Note("show banner"); }
  void HideBanner() override { Note("hide banner"); }

  // Finishes the oldest request still waiting; false when none is.
  bool Finish(AdWatchResult result) {
    if (waiting.empty()) return false;
    const Answer answer = waiting.front();
    waiting.pop_front();
    return answer.TrySetResult(result);
  }
  bool Fail(std::exception_ptr error) {
    if (waiting.empty()) return false;
    const Answer answer = waiting.front();
    waiting.pop_front();
    return answer.TrySetException(std::move(error));
  }
  void Note(std::string what) {
    if (journal) journal->push_back(std::move(what));
  }

  bool rewardedReady = true;
  bool interstitialReady = true;
  int starts = 0;
  std::vector<std::string>* journal = nullptr;
  // Told of each request as it comes ("interstitial <placement>"); may finish it at once or later.
  std::function<void(const std::string& request, const Answer& answer)> onShow;
  std::deque<Answer> waiting;  // requests not yet finished, oldest first
  di::Signal<bool> rewardedChanged;
  di::Signal<bool> interstitialChanged;

 private:
  engine::Task<AdWatchResult> Show(std::string request) {
    Note(request);
    Answer answer;
    waiting.push_back(answer);
    if (onShow) onShow(request, answer);
    return answer.GetTask();
  }
};

}  // namespace ads::testing
