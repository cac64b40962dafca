/*
 * Translates the mediation client's events into calls on the provider's private handlers. An event
 * that has an effect wraps it in a small lambda and gives it to OnMainThread, which queues it; the
 * provider is looked up only when the queue runs it. Closing an ad of either kind ends the pending
 * one as Watched, and a failure to show ends it as Closed. Events without an effect are only
 * logged.
 */
#include "ads/ironsource/iron_source_listener.h"

#include <utility>

#include "ads/ironsource/iron_source_ad_provider.h"
#include "core/async/async_tools.h"
#include "engine/log/log.h"
#include "engine/loop/main_thread_queue.h"

namespace ads {
namespace {

// Writes two entries, first what was being tried and then the service's own text, which is why the
// messages point to the next log.
void LogFailure(const std::string& what, const sdk::MediationError& error) {
  engine::Log::Error(what);
  engine::Log::Error(error.Text());
}

}  // namespace

// Posted even from the main thread: a client answering inside one of the provider's calls must
// not change the provider in the middle of that call.
template <class Effect>
void IronSourceListener::OnMainThread(Effect effect) const {
  engine::MainThreadQueue* queue = core::AsyncTools::MainThreadContext();
  if (!queue) {
    engine::Log::Error("An ad service event came with no main thread to handle it; it is dropped");
    return;
  }
  // Captures a copy of the weak pointer and not `this`, so the effect can still run after the
  // listener is gone. The locked pointer keeps the provider alive until the effect returns.
  queue->Post([provider = provider, effect = std::move(effect)] {
    if (const auto alive = provider.lock()) effect(*alive);
  });
}

void IronSourceListener::OnRewardedVideoAdClosed() {
  OnMainThread([](IronSourceAdProvider& p) { p.AdWatchIsOverWithResult(AdWatchResult::Watched); });
}

void IronSourceListener::OnRewardedVideoAvailabilityChanged(bool available) {
  OnMainThread([available](IronSourceAdProvider& p) { p.OnRewardedVideoAvailabilityChanged(available); });
}

void IronSourceListener::OnRewardedVideoAdShowFailed(const sdk::MediationError&) {
  // Unlike an interstitial's show failure, this asks for no new load; it settles the ad and
  // refreshes both availabilities.
  OnMainThread([](IronSourceAdProvider& p) { p.AdWatchIsOverWithResult(AdWatchResult::Closed); });
}

void IronSourceListener::OnInterstitialAdReady() {
  // The event carries no value, so the provider asks the client again when the effect runs.
  OnMainThread([](IronSourceAdProvider& p) { p.ChangeInterstitialAvailability(); });
}

void IronSourceListener::OnInterstitialAdLoadFailed(const sdk::MediationError& error) {
  // The error is read here, during the event; the posted effect captures nothing of it.
  LogFailure("Failed to load interstitial. See next log for more details", error);
  OnMainThread([](IronSourceAdProvider& p) { p.OnInterstitialAdLoadFailed(); });
}

void IronSourceListener::OnInterstitialAdShowSucceeded() { engine::Log::Info("Show succeded"); }

void IronSourceListener::OnInterstitialAdShowFailed(const sdk::MediationError& error) {
  LogFailure("Failed to show interstitial. See next log for more details", error);
  OnMainThread([](IronSourceAdProvider& p) { p.OnInterstitialAdFailed(); });
}

void IronSourceListener::OnInterstitialAdOpened() { engine::Log::Info("Ad opened"); }

void IronSourceListener::OnInterstitialAdClosed() {
  engine::Log::Info("Ad Closed");
  OnMainThread([](IronSourceAdProvider& p) { p.OnInterstitialAdClosed(); });
}

void IronSourceListener::OnInterstitialAdLoadFailedDemandOnly(const std::string& instanceId,
                                                              const sdk::MediationError& error) {
  LogFailure("Failed to load interstitial " + instanceId + ". See next log for more details", error);
  // Goes to OnInterstitialAdFailed, not to the load failure handler: a pending ad ends with Closed
  // and the next load is asked for without the 3 second delay.
  OnMainThread([](IronSourceAdProvider& p) { p.OnInterstitialAdFailed(); });
}

void IronSourceListener::OnInterstitialAdShowFailedDemandOnly(const std::string& instanceId,
                                                              const sdk::MediationError& error) {
  LogFailure("Failed to show interstitial " + instanceId + ". See next log for more details", error);
  OnMainThread([](IronSourceAdProvider& p) { p.OnInterstitialAdFailed(); });
}

}  // namespace ads
