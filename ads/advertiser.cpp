#include "ads/advertiser.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>

#include "ads/pause_tracker.h"
#include "engine/loop/completion_source.h"
#include "engine/log/log.h"

namespace ads {
namespace {

std::string OrGeneric(std::string placement, const char* generic) {
  if (!placement.empty()) return placement;
  engine::Log::Error("Placement was not set, using generic");
  return generic;
}

// Hands the provider's answer, value or failure, to `outcome`; an answer that comes after the
// time-out is dropped.
engine::Task<void> Forward(engine::Task<AdWatchResult> answer, engine::CompletionSource<AdWatchResult> outcome) {
  try {
    outcome.TrySetResult(co_await std::move(answer));
  } catch (...) {
    outcome.TrySetException(std::current_exception());
  }
}

// Marks the wait complete when the ad is over, and also when its request is destroyed unfinished
// (the advertiser gone), so that no routine waits for good. A failure is left in the task, which
// logs it as it goes.
engine::Task<void> MarkWhenOver(engine::Task<AdWatchResult> ad, WaitForAdComplete wait) {
  struct MarkOnExit {
    WaitForAdComplete wait;
    ~MarkOnExit() { wait.MarkComplete(); }
  } mark{std::move(wait)};
  co_await ad.Finished();
}

// Cancels a pending timer as the wait for it ends, however it ends.
struct TimerGuard {
  TimerGuard(engine::Clock& clock, engine::TimerId id) : clock(clock), id(id) {}
  TimerGuard(const TimerGuard&) = delete;
  TimerGuard& operator=(const TimerGuard&) = delete;
  ~TimerGuard() { clock.Cancel(id); }
  engine::Clock& clock;
  engine::TimerId id;
};

}  // namespace

Advertiser::~Advertiser() {
  const std::lock_guard lock(timerTarget->mutex);
  timerTarget->queue = nullptr;
}

void Advertiser::PostConstruct() {
  const std::lock_guard lock(timerTarget->mutex);
  timerTarget->queue = &world->loop().mainThreadQueue();
}

void Advertiser::Initialize() {
  if (initialized) return;
  initialized = true;
  pause = PauseTracker::ApplicationPause().Connect([this](bool paused) { isPaused = paused; });
  if (!provider) {
    // A build with no provider module: said once, then every query answers no.
    engine::Log::Info("No ad provider is bound: the game shows no ads");
    return;
  }
  provider.get()->Start();
  providerRewarded =
      provider.get()->RewardedAdAvailabilityChanged().Connect(this, &Advertiser::OnRewardedVideoAvailabilityChanged);
  providerInterstitial =
      provider.get()->InterstitialAdAvailabilityChanged().Connect(this, &Advertiser::OnInterstitialAdAvailabilityChanged);
  coroutines->StartCoroutine(CheckRoutine(alive));
}

IAdProvider& Advertiser::Provider() const {
  if (!provider) throw std::logic_error("No ad provider is bound: an ad cannot be shown");
  return *provider.get();
}

bool Advertiser::HasRewardedVideos() { return provider && provider.get()->HasRewardedVideos(); }
bool Advertiser::HasInterstitialVideos() { return provider && provider.get()->HasInterstitialVideos(); }

bool Advertiser::HasRewardedVideoAndNotCapped(const std::string& placement) {
  return !isPaused && provider && provider.get()->HasRewardedVideoAndNotCapped(placement);
}

bool Advertiser::HasInterstitialAndNotCapped(const std::string& placement) {
  return !isPaused && provider && provider.get()->HasInterstitialAndNotCapped(placement);
}

bool Advertiser::HasInterstitialAndNotCapped(const std::string& placement, int level) {
  if (!interstitialConfig->General)
    throw std::logic_error("InterstitialConfig.General is empty: the \"interstitial\" configuration was not applied");
  if (level < interstitialConfig->General->LevelToShowAd) return false;
  return HasInterstitialAndNotCapped(placement);
}

engine::Task<AdWatchResult> Advertiser::ShowInterstitialAd(std::string placement) {
  return tasks.Start(&Advertiser::RunInterstitial, this, std::move(placement));
}

engine::Task<AdWatchResult> Advertiser::ShowRewardedAd(std::string placement) {
  return tasks.Start(&Advertiser::RunRewarded, this, std::move(placement));
}

engine::Task<AdWatchResult> Advertiser::RunInterstitial(std::string placement) {
  if (adDisabler->ShouldDisableAds()) co_return AdWatchResult::Disabled;
  placement = OrGeneric(std::move(placement), kGenericInterstitial);
  Provider();  // with none bound, fail before any signal or mute
  co_return co_await tasks.Start([&] {
    return Show(placement, HasInterstitialVideos(), *interstitialRequested, *interstitialStarted, *interstitialWatched,
                &IAdProvider::ShowInterstitialAd);
  });
}

// Removing ads leaves rewarded videos alone: the player asks for those.
engine::Task<AdWatchResult> Advertiser::RunRewarded(std::string placement) {
  placement = OrGeneric(std::move(placement), kGenericRewarded);
  Provider();  // with none bound, fail before any signal or mute
  co_return co_await tasks.Start([&] {
    return Show(placement, HasRewardedVideos(), *rewardedRequested, *rewardedStarted, *rewardedWatched,
                &IAdProvider::ShowRewardedAd);
  });
}

// A failure (the provider's, or the time-out) skips the result signal and reaches the caller,
// but never leaves the game muted.
template <class Requested, class Started, class Watched>
engine::Task<AdWatchResult> Advertiser::Show(std::string placement, bool available, Requested& requested,
                                             Started& started, Watched& watched,
                                             engine::Task<AdWatchResult> (IAdProvider::*ask)(std::string)) {
  requested.Dispatch(available, placement);
  sounds->Mute();
  std::optional<AdWatchResult> result;
  std::exception_ptr failure;
  try {
    auto answer = WithinTimeout((Provider().*ask)(placement), placement);
    started.Dispatch(placement);
    result = co_await std::move(answer);
  } catch (...) {
    failure = std::current_exception();
  }
  sounds->Unmute();
  if (failure) std::rethrow_exception(failure);
  watched.Dispatch(*result, placement);
  co_return *result;
}

// Only the provider's answer and the timer hold the source: were both to go unset (the advertiser
// gone, so the time-out posts nothing, and the provider never answering), the wait is destroyed
// with it rather than left waiting on itself.
engine::Task<AdWatchResult> Advertiser::WithinTimeout(engine::Task<AdWatchResult> answer, std::string placement) {
  auto& clock = world->loop().clock();
  std::optional<engine::Task<AdWatchResult>> outcomeTask;
  engine::TimerId timerId = 0;
  {
    engine::CompletionSource<AdWatchResult> outcome;
    Forward(std::move(answer), outcome);
    timerId = clock.Schedule(kResultTimeoutSeconds, [target = timerTarget, outcome, placement] {
      const std::lock_guard lock(target->mutex);
      if (target->queue == nullptr) return;
      target->queue->Post([outcome, placement] {
        if (outcome.IsSet()) return;
        const auto why = fmt::format("No result for the ad \"{}\" after {} seconds: it counts as failed", placement,
                                     kResultTimeoutSeconds);
        engine::Log::Warning(why);
        outcome.TrySetException(std::make_exception_ptr(std::runtime_error(why)));
      });
    });
    outcomeTask = outcome.GetTask();
  }
  const TimerGuard timer{clock, timerId};
  co_return co_await std::move(*outcomeTask);
}

void Advertiser::ShowBanner() {
  if (adDisabler->ShouldDisableAds()) {
    bannerRequested->Dispatch(false, kBannerPlacement);
    return;
  }
  auto& ads = Provider();
  bannerRequested->Dispatch(true, kBannerPlacement);
  ads.ShowBanner();
  bannerStarted->Dispatch(kBannerPlacement);
  bannerWatched->Dispatch(kBannerPlacement);
}

void Advertiser::HideBanner() {
  if (provider) provider.get()->HideBanner();
}

WaitForAdComplete Advertiser::WatchAd(std::string placement) {
  WaitForAdComplete wait;
  MarkWhenOver(ShowInterstitialAd(std::move(placement)), wait);
  return wait;
}

void Advertiser::OnRewardedVideoAvailabilityChanged(bool available) { rewardedAvailabilityChanged.Dispatch(available); }

void Advertiser::OnInterstitialAdAvailabilityChanged(bool available) {
  interstitialAvailabilityChanged.Dispatch(available);
}

// Polls in game time, so a stopped game (time scale 0) does not poll.
engine::Routine Advertiser::CheckRoutine(std::weak_ptr<const bool> alive) {
  engine::Loop& loop = world->loop();
  bool rewarded = HasRewardedVideos();
  while (!loop.quitRequested() && !alive.expired()) {
    if (HasRewardedVideos() != rewarded) {
      rewarded = !rewarded;
      rewardedAvailabilityChanged.Dispatch(rewarded);
    }
    if (alive.expired()) co_return;
    if (adDisabler->ShouldDisableAds()) HideBanner();
    co_await engine::WaitForSeconds(1);
  }
}

}  // namespace ads
