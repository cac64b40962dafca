/*
 * Stands in for an ad network: loads are timers on the game's clock, fill is a seeded draw, and
 * ads are objects built in the world. The client checks each request and passes it to the shared
 * network state, which moves the interstitial and rewarded slots from none to loading to ready,
 * and back to none when a show takes the ad. Outcomes reach the listeners through the delivery
 * queue. Timers and overlay callbacks hold the network weakly, and find it gone or closed if they
 * come late.
 */
#include "sdk/ads/simulated_mediation_client.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <mutex>
#include <utility>

#include "engine/log/log.h"
#include "engine/loop/clock.h"
#include "engine/math/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "sdk/ads/ad_banner_strip.h"
#include "sdk/ads/ad_overlay.h"
#include "sdk/ads/mediation_delivery.h"

namespace sdk {
namespace {

// A rewarded load without fill is tried again after at least this long, so a network with no
// fill and no latency never retries within one instant of the clock.
constexpr double kMinRewardedRetrySeconds = 1;

MediationError Error(int code, std::string description) { return {code, std::move(description)}; }

MediationError NotInitialised() {
  return Error(SimulatedMediationClient::kNotInitialised, "The ad mediation client is not initialised");
}

// Hexadecimal digits mean the same in either case, so "ab" matches "AB". The four-iterator form of
// equal also compares lengths, so a prefix does not match.
bool SameKey(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

// The network's state, shared with the load timers. The load states are guarded by `mutex`
// (timers fire on the clock's thread); the rest is the main thread's.
class SimulatedMediationClient::Network {
 public:
  // The values index `loads` and `timers`, so a new kind needs both arrays to grow.
  enum class Kind { Interstitial, Rewarded };
  enum class Load { None, Loading, Ready };

  // The seed is read through `this->settings` because the parameter of the same name has been
  // moved from by then. This relies on `settings` being declared before `fill`.
  Network(AdMediationSettings settings, engine::Clock& clock, engine::ThreadPool& pool)
      : settings(std::move(settings)), clock(clock), delivery(MediationDelivery::Make(pool)),
        fill(this->settings.seed) {}

  const AdMediationSettings settings;
  engine::Clock& clock;
  const std::shared_ptr<MediationDelivery> delivery;
  std::weak_ptr<Network> self;
  bool initialised = false;   // main thread
  bool closed = false;        // main thread; `shut` is the timers' copy
  // While this is set, TakeAd refuses another show.
  engine::Ref<AdOverlay> shown;
  // Not reset while the network lives. Interstitial and rewarded shows under one placement name
  // share a count.
  std::map<std::string, std::uint64_t, std::less<>> shows;  // per placement, this session

  void Post(MediationDelivery::Call call) { delivery->Post(std::move(call)); }

  bool Ready(Kind kind) {
    const std::lock_guard lock(mutex);
    return state(kind) == Load::Ready;
  }

  // Starts a load unless one is under way or done.
  void StartLoad(Kind kind, double delaySeconds) {
    const std::lock_guard lock(mutex);
    // A request made while a load is under way or an ad is waiting is dropped without an answer.
    // Testing `shut` under the mutex means no timer is added once Shut has collected them.
    if (shut || state(kind) != Load::None) return;
    state(kind) = Load::Loading;
    // Scheduled with the mutex held: if the timer fires at once on another thread, Loaded waits
    // until the id is stored and then clears it.
    timer(kind) = clock.Schedule(delaySeconds, [weak = self, kind] {
      if (const auto network = weak.lock()) network->Loaded(kind);
    });
  }

  // Takes the loaded ad of `kind` for a show; false when none is ready.
  bool UseUp(Kind kind) {
    // Test and change share one lock, so a loaded ad serves a single show.
    const std::lock_guard lock(mutex);
    if (state(kind) != Load::Ready) return false;
    state(kind) = Load::None;
    return true;
  }

  bool Capped(const std::string& placement) const {
    const auto capping = settings.placements.find(placement);
    if (capping == settings.placements.end()) return false;
    const auto count = shows.find(placement);
    // With a cap of 2, the third show is refused, as 2 >= 2. With a cap of 0, even the first is,
    // as 0 >= 0.
    return (count == shows.end() ? 0 : count->second) >= capping->second.maxPerSession;
  }

  void Shut() {
    std::vector<engine::TimerId> pending;
    {
      const std::lock_guard lock(mutex);
      shut = true;
      // An id of 0 marks a slot with no timer pending.
      for (const engine::TimerId id : timers)
        if (id != 0) pending.push_back(id);
    }
    // Done with the mutex released, so a Loaded already waiting for it can go on; it then sees
    // `shut` and does nothing.
    for (const engine::TimerId id : pending) clock.Cancel(id);
    delivery->Close();
  }

 private:
  // On the clock's thread, once the latency has passed.
  void Loaded(Kind kind) {
    const std::lock_guard lock(mutex);
    if (shut || state(kind) != Load::Loading) return;
    timer(kind) = 0;
    // A rate of 1 skips the draw and always fills. At 0.3, a draw of 0.25 fills and one of 0.3
    // does not.
    const bool filled = settings.fillRate >= 1 || fill.Value() < settings.fillRate;
    state(kind) = filled ? Load::Ready : Load::None;
    if (kind == Kind::Interstitial) {
      if (filled)
        delivery->Post([](MediationListener& listener) { listener.OnInterstitialAdReady(); });
      else
        delivery->Post([](MediationListener& listener) {
          listener.OnInterstitialAdLoadFailed(Error(kNoFill, "No fill"));
        });
      return;
    }
    if (filled) {
      delivery->Post([](MediationListener& listener) { listener.OnRewardedVideoAvailabilityChanged(true); });
      return;
    }
    // A rewarded load without fill is not reported, just tried again. The slot returns to loading
    // under the same lock, so StartLoad cannot slip in a second timer. With a latency of 0.2 the
    // retry comes after 1 s, with a latency of 2 after 2 s.
    state(kind) = Load::Loading;
    timer(kind) = clock.Schedule(std::max(settings.loadLatencySeconds, kMinRewardedRetrySeconds),
                                 [weak = self, kind] {
                                   if (const auto network = weak.lock()) network->Loaded(kind);
                                 });
  }

  Load& state(Kind kind) { return loads[static_cast<int>(kind)]; }
  engine::TimerId& timer(Kind kind) { return timers[static_cast<int>(kind)]; }

  std::mutex mutex;
  bool shut = false;
  Load loads[2] = {Load::None, Load::None};
  engine::TimerId timers[2] = {0, 0};
  // One sequence serves both kinds, so which load gets which draw depends on the order in which
  // loads finish. It is used under the mutex.
  engine::Random fill;
};

SimulatedMediationClient::SimulatedMediationClient(AdMediationSettings settings, engine::Clock& clock,
                                                   engine::ThreadPool& pool, engine::World& world)
    : network(std::make_shared<Network>(std::move(settings), clock, pool)), world(world) {
  // Must come before any load: a timer given an empty `self` would find no network, and its slot
  // would stay in loading.
  network->self = network;
#if VQ_THREADS
  // Before the frame's input, so that what was told reaches the main-thread queue this frame.
  frameStart = world.loop().AddPhaseHandler(engine::FramePhase::Input, [delivery = network->delivery] {
    // Holds the frame until the posted calls have been told, with a limit so that a slow listener
    // cannot stall the game for good.
    if (!delivery->WaitUntilTold(kMaxTellingSeconds))
      engine::Log::Warning("Ad mediation: a listener took longer than {0} s; the frame goes on", kMaxTellingSeconds);
  });
#endif
}

SimulatedMediationClient::~SimulatedMediationClient() { Close(); }

void SimulatedMediationClient::Close() {
  // The destructor calls Close as well, so a second run must change nothing.
  if (network->closed) return;
  network->closed = true;
  // 0 means that no handler was added, as in a build without VQ_THREADS.
  if (frameStart != 0) world.loop().RemovePhaseHandler(std::exchange(frameStart, 0));
  network->Shut();
  // Dismiss empties the overlay's callback, so closing the client does not count as an ad's
  // ending.
  if (auto* ad = network->shown.Get()) ad->Dismiss();
  DestroyBanner();
}

void SimulatedMediationClient::Init(const std::string& appKey) {
  if (network->closed) return;
  if (network->initialised) {
    engine::Log::Warning("Ad mediation: already initialised; the second Init is ignored");
    return;
  }
  if (!IsWellFormedAppKey(appKey)) {
    engine::Log::Error("Ad mediation: Init refused: the application key must be 8 hexadecimal characters; "
                       "no ads will load");
    return;
  }
  if (network->settings.appKey.empty() || !SameKey(appKey, network->settings.appKey)) {
    engine::Log::Error("Ad mediation: Init refused: the application key is not the one this application is "
                       "registered with (appKey in Settings/AdMediationSettings); no ads will load");
    return;
  }
  network->initialised = true;
  engine::Log::Info("Ad mediation: initialised (simulated network, fill rate {0})", network->settings.fillRate);
  // The rewarded slot starts loading by itself here; the interstitial one waits for
  // LoadInterstitial.
  network->StartLoad(Network::Kind::Rewarded, network->settings.loadLatencySeconds);
}

void SimulatedMediationClient::ShouldTrackNetworkState(bool track) {
  // The setting changes nothing but this message, which is logged for the first call alone.
  if (trackingLogged) return;
  trackingLogged = true;
  engine::Log::Info("Ad mediation: network state tracking {0}; the simulated network is always reachable",
                    track ? "on" : "off");
}

void SimulatedMediationClient::AddListener(std::weak_ptr<MediationListener> listener) {
  network->delivery->AddListener(std::move(listener));
}

void SimulatedMediationClient::LoadInterstitial() {
  if (network->closed) return;
  if (!network->initialised) {
    network->Post([](MediationListener& listener) { listener.OnInterstitialAdLoadFailed(NotInitialised()); });
    return;
  }
  network->StartLoad(Network::Kind::Interstitial, network->settings.loadLatencySeconds);
}

bool SimulatedMediationClient::IsInterstitialReady() { return network->Ready(Network::Kind::Interstitial); }

bool SimulatedMediationClient::IsInterstitialPlacementCapped(const std::string& placement) {
  return network->Capped(placement);
}

bool SimulatedMediationClient::IsRewardedVideoAvailable() { return network->Ready(Network::Kind::Rewarded); }

bool SimulatedMediationClient::IsRewardedVideoPlacementCapped(const std::string& placement) {
  return network->Capped(placement);
}

// Takes the loaded ad of `kind` for a show at `placement`; why it cannot go ahead otherwise.
std::optional<MediationError> SimulatedMediationClient::TakeAd(bool interstitial, const std::string& placement) {
  if (!network->initialised) return NotInitialised();
  if (network->shown) return Error(kAdOnScreen, "An ad is already on screen");
  if (network->Capped(placement)) return Error(kPlacementCapped, "The placement is capped");
  // Last of the checks because it is the one that changes state: a request refused above leaves
  // the loaded ad in place for a later show.
  if (!network->UseUp(interstitial ? Network::Kind::Interstitial : Network::Kind::Rewarded))
    return Error(kNothingLoaded, "No ad is loaded");
  // Counted when the ad is taken, so one closed early or removed counts too.
  ++network->shows[placement];
  return std::nullopt;
}

void SimulatedMediationClient::ShowInterstitial(const std::string& placement) {
  if (network->closed) return;
  if (auto refusal = TakeAd(true, placement)) {
    // The call owns its copy of the error, since `refusal` may be gone when a worker tells it.
    network->Post([error = std::move(*refusal)](MediationListener& listener) { listener.OnInterstitialAdShowFailed(error); });
    return;
  }
  // The overlay belongs to the world rather than to the client, so its callback holds the network
  // weakly and does not capture `this`.
  Show("Advertisement", placement, [weak = std::weak_ptr(network)](AdOverlay::Ending) {
    const auto network = Ended(weak);
    if (!network) return;
    network->Post([](MediationListener& listener) { listener.OnInterstitialAdClosed(); });
  });
  // Posted as one call, so a listener hears both events in a row before the next listener hears
  // either.
  network->Post([](MediationListener& listener) {
    listener.OnInterstitialAdOpened();
    listener.OnInterstitialAdShowSucceeded();
  });
}

void SimulatedMediationClient::ShowRewardedVideo(const std::string& placement) {
  if (network->closed) return;
  if (auto refusal = TakeAd(false, placement)) {
    network->Post([error = std::move(*refusal)](MediationListener& listener) { listener.OnRewardedVideoAdShowFailed(error); });
    return;
  }
  Show("Rewarded video", placement, [weak = std::weak_ptr(network), placement](AdOverlay::Ending ending) {
    const auto network = Ended(weak);
    if (!network) return;
    // Closing early with the button still earns the reward; an overlay destroyed from outside does
    // not. The reward is posted before the closing, and listeners hear them in that order.
    if (ending != AdOverlay::Ending::Removed)
      network->Post([placement](MediationListener& listener) { listener.OnRewardedVideoAdRewarded(placement); });
    network->Post([](MediationListener& listener) { listener.OnRewardedVideoAdClosed(); });
    // The slot has been empty since TakeAd used the ad up, so the next load starts once this one
    // has ended.
    network->StartLoad(Network::Kind::Rewarded, network->settings.loadLatencySeconds);
  });
  network->Post([](MediationListener& listener) {
    // The ad has been used up; Loaded announces true again when the next one fills.
    listener.OnRewardedVideoAvailabilityChanged(false);
    listener.OnRewardedVideoAdOpened();
  });
}

void SimulatedMediationClient::Show(const char* title, const std::string& placement, AdOverlay::Ended ended) {
  // Both deadlines come from one reading of the clock. With the default settings, an ad opened at
  // 10 s gets its button at 13 s and ends at 15 s.
  const double now = network->clock.Now();
  network->shown = AdOverlay::Open(
      world, network->clock,
      {title, placement, now + network->settings.closeButtonSeconds, now + network->settings.adSeconds},
      std::move(ended));
}

// The network an ad ended on, with the screen free again; null once the client has closed.
std::shared_ptr<SimulatedMediationClient::Network> SimulatedMediationClient::Ended(const std::weak_ptr<Network>& weak) {
  auto network = weak.lock();
  if (!network || network->closed) return nullptr;
  // Cleared now rather than when the object is destroyed, so a new show is accepted straight after
  // the ending.
  network->shown.Reset();
  return network;
}

void SimulatedMediationClient::LoadBanner(BannerSize, BannerPosition position) {
  // A second load keeps the strip where it is, even if `position` differs; DestroyBanner must come
  // first to move it.
  if (network->closed || banner) return;
  banner = ShowBannerStrip(world, position == BannerPosition::Top);
}

void SimulatedMediationClient::DestroyBanner() {
  if (auto* strip = banner.Get()) world.Destroy(*strip);
  // Reset at once, because LoadBanner returns early while `banner` is set.
  banner.Reset();
}

AdOverlay* SimulatedMediationClient::overlay() const { return network->shown.Get(); }

}  // namespace sdk
