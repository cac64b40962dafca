/*
 * Turns the mediation client's calls and events into tasks that end with an AdWatchResult. A show
 * request asks the client to show, stores a completion source as the one pending ad and returns
 * its task; a later event, posted by the listener, settles it through FinishPendingAd.
 * PostConstruct must have set the client before anything else is called, and Start sets it going.
 * The two availability flags are cached copies of the client's answers, refreshed around shows,
 * loads and endings, and sent out through the signals.
 */
#include "ads/ironsource/iron_source_ad_provider.h"

#include <stdexcept>
#include <utility>

#include "ads/ironsource/iron_source_listener.h"
#include "engine/log/log.h"
#include "engine/loop/routine.h"

namespace ads {
namespace {

// Gives a result that is already known the form of a task, so ShowInterstitialAd can return early
// without being a coroutine itself.
engine::Task<AdWatchResult> Completed(AdWatchResult result) { co_return result; }

// Runs on the main-loop service, which outlives the provider: the load is asked for only if the
// provider is still there.
engine::Routine LoadAfter(double realSeconds, std::weak_ptr<IronSourceAdProvider> provider,
                          std::weak_ptr<sdk::MediationClient> client) {
  co_await engine::WaitForSecondsRealtime(realSeconds);
  // Both are locked only after the wait, so the delay itself keeps neither the provider nor the
  // client alive.
  const auto alive = provider.lock();
  if (const auto service = client.lock(); alive && service) service->LoadInterstitial();
}

}  // namespace

IronSourceAdProvider::~IronSourceAdProvider() { FinishPendingAd(AdWatchResult::Closed); }

void IronSourceAdProvider::PostConstruct() {
  client = boundClient.shared();
  if (!client)
    throw std::logic_error(
        "IronSourceAdProvider needs an sdk::MediationClient: the application binds it with its services "
        "(app/game_session.cpp)");
}

void IronSourceAdProvider::Start() {
  // Without a shared_ptr owner this is expired, and the listener would then drop each effect it
  // posts.
  const auto self = weak_from_this();
  if (self.expired()) throw std::logic_error("IronSourceAdProvider must be owned by a shared_ptr to start");
  const auto& data = settings->Data();
  if (!data) {
    engine::Log::Error("IronSource is not started: Settings/IronSourceSettings holds no valid \"appKey\"");
    return;
  }
  client->Init(data->appKey);
  client->ShouldTrackNetworkState(true);
  client->LoadInterstitial();
  listener = std::make_shared<IronSourceListener>(self);
  client->AddListener(listener);
}

bool IronSourceAdProvider::HasRewardedVideoAndNotCapped(const std::string& placement) {
  // Availability is the cached flag here, while the interstitial test below asks the client
  // afresh. The cap is asked about only when a video is available.
  return rewardedVideoAvailability && !client->IsRewardedVideoPlacementCapped(placement);
}

bool IronSourceAdProvider::HasInterstitialAndNotCapped(const std::string& placement) {
  return client->IsInterstitialReady() && !client->IsInterstitialPlacementCapped(placement);
}

engine::Task<AdWatchResult> IronSourceAdProvider::ShowInterstitialAd(std::string placement) {
  engine::Log::Info("Showing interstitial");
  if (!client->IsInterstitialReady()) {
    engine::Log::Info("Interstitial is not ready");
    // This return comes before the pending ad is touched, so a refused request leaves an earlier
    // ad waiting for its own end.
    client->LoadInterstitial();
    return Completed(AdWatchResult::NotTimeForAd);
  }
  if (currentlyShownAd) {
    engine::Log::Error("ShowAd called, but currently shown ad is supposedly not over yet. Closing previous.");
    // The earlier waiter must be settled before the new show, or the new ad's events would be
    // taken as the end of the old one.
    FinishPendingAd(AdWatchResult::Closed);
  }
  // The client may answer inside this call. The listener posts its effects, so none can try to end
  // the ad before BeginPendingAd has stored it.
  client->ShowInterstitial(placement);
  auto ad = BeginPendingAd();
  ChangeInterstitialAvailability();
  return ad;
}

engine::Task<AdWatchResult> IronSourceAdProvider::ShowRewardedAd(std::string placement) {
  engine::Log::Info("Showing IronSource rewarded ad");
  if (currentlyShownAd) {
    engine::Log::Error(
        "ShowRewardedAd called, but currently shown ad is supposedly not over yet. Closing previous.");
    FinishPendingAd(AdWatchResult::Closed);
  }
  client->ShowRewardedVideo(placement);
  auto ad = BeginPendingAd();
  ChangeRewardedAvailability();
  return ad;
}

void IronSourceAdProvider::ShowBanner() { client->LoadBanner(sdk::BannerSize::Banner, sdk::BannerPosition::Bottom); }

void IronSourceAdProvider::HideBanner() { client->DestroyBanner(); }

void IronSourceAdProvider::OnRewardedVideoAvailabilityChanged(bool available) {
  rewardedVideoAvailability = available;
  ChangeRewardedAvailability();
}

void IronSourceAdProvider::OnInterstitialAdLoadFailed() {
  ChangeInterstitialAvailability();
  // If the delayed load fails too, its event leads back here, so tries go on with a 3 second wait
  // between them until one succeeds or the provider is gone.
  coroutiner->StartCoroutine(LoadAfter(DelayAfterInterstitialAdLoadFail, weak_from_this(), client));
}

void IronSourceAdProvider::OnInterstitialAdClosed() {
  AdWatchIsOverWithResult(AdWatchResult::Watched);
  // The load follows the waiter's result, and the refresh after it picks up an interstitial that
  // is ready at once.
  client->LoadInterstitial();
  ChangeInterstitialAvailability();
}

void IronSourceAdProvider::OnInterstitialAdFailed() {
  AdWatchIsOverWithResult(AdWatchResult::Closed);
  client->LoadInterstitial();
}

void IronSourceAdProvider::AdWatchIsOverWithResult(AdWatchResult result) {
  FinishPendingAd(result);
  ChangeRewardedAvailability();
  ChangeInterstitialAvailability();
}

engine::Task<AdWatchResult> IronSourceAdProvider::BeginPendingAd() {
  engine::CompletionSource<AdWatchResult> ad;
  // Taken before the source is moved into currentlyShownAd, since `ad` must not be used after
  // that.
  auto task = ad.GetTask();
  // A request made by whoever waited for the ad just ended is older than this one.
  if (auto replaced = std::exchange(currentlyShownAd, std::move(ad))) replaced->TrySetResult(AdWatchResult::Closed);
  return task;
}

void IronSourceAdProvider::FinishPendingAd(AdWatchResult result) {
  // With nothing pending this does nothing, so a second end event does not settle the same ad
  // twice.
  if (auto pending = std::exchange(currentlyShownAd, std::nullopt)) pending->TrySetResult(result);
}

void IronSourceAdProvider::ChangeRewardedAvailability() {
  rewardedVideoAvailability = client->IsRewardedVideoAvailable();
  rewardedAvailabilityChanged.Dispatch(rewardedVideoAvailability);
}

void IronSourceAdProvider::ChangeInterstitialAvailability() {
  InterstitialVideosAvailability = client->IsInterstitialReady();
  interstitialAvailabilityChanged.Dispatch(InterstitialVideosAvailability);
}

}  // namespace ads
