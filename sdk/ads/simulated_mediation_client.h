#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/loop/loop.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "sdk/ads/ad_mediation_settings.h"
#include "sdk/ads/ad_overlay.h"
#include "sdk/ads/mediation_client.h"

namespace engine {
class Clock;
class ThreadPool;
class World;
}  // namespace engine

namespace sdk {

// The game's ad mediation network, simulated: loads take the settings' latency and are filled
// by their fill rate (a seeded draw), a shown ad runs as a full-screen AdOverlay for its length,
// placements are capped per session, and what happens is told to the listeners on a worker of
// the pool (MediationDelivery), as a real network's client does.
//
// Interstitials load when asked, one at a time; a shown one is used up. Rewarded videos load by
// themselves after Init and after each show (a load without fill is tried again after another
// latency); every change of their availability is told. A rewarded video earns its reward when it
// ends normally: closed once the close button is up, or run to its end. A show that cannot go
// ahead (not initialised, nothing loaded, the placement capped, an ad already on screen) is told
// as a show failure. Every time is on `clock`, the game's (the manual clock headless).
//
// What happened before a frame is told before that frame runs (the frame waits, briefly, for the
// worker to finish telling), so each answer reaches the game in a frame fixed by the clock, and a
// headless run on the manual clock plays the same way every time.
//
// Calls are made on the main thread; the load timers fire on the clock's thread. Close (or the
// destructor) cancels the timers, drops the calls not yet told and takes the overlay and banner
// down; it must come before the pool and the world go. After it every call does nothing.
class SimulatedMediationClient : public MediationClient {
 public:
  // Error codes told with failures.
  static constexpr int kNotInitialised = 501;
  static constexpr int kNoFill = 509;
  static constexpr int kNothingLoaded = 520;
  static constexpr int kPlacementCapped = 524;
  static constexpr int kAdOnScreen = 526;
  // The longest a frame waits for the answers of the frame before to be told.
  static constexpr double kMaxTellingSeconds = 0.1;

  SimulatedMediationClient(AdMediationSettings settings, engine::Clock& clock, engine::ThreadPool& pool,
                           engine::World& world);
  ~SimulatedMediationClient() override;
  SimulatedMediationClient(const SimulatedMediationClient&) = delete;
  SimulatedMediationClient& operator=(const SimulatedMediationClient&) = delete;

  void Close();

  void Init(const std::string& appKey) override;
  void ShouldTrackNetworkState(bool track) override;
  void AddListener(std::weak_ptr<MediationListener> listener) override;

  void LoadInterstitial() override;
  bool IsInterstitialReady() override;
  void ShowInterstitial(const std::string& placement) override;
  bool IsInterstitialPlacementCapped(const std::string& placement) override;

  void ShowRewardedVideo(const std::string& placement) override;
  bool IsRewardedVideoAvailable() override;
  bool IsRewardedVideoPlacementCapped(const std::string& placement) override;

  void LoadBanner(BannerSize size, BannerPosition position) override;
  void DestroyBanner() override;

  // The ad on screen; nullptr when none.
  AdOverlay* overlay() const;
  bool bannerShown() const { return static_cast<bool>(banner); }

 private:
  class Network;

  std::optional<MediationError> TakeAd(bool interstitial, const std::string& placement);
  void Show(const char* title, const std::string& placement, AdOverlay::Ended ended);
  static std::shared_ptr<Network> Ended(const std::weak_ptr<Network>& weak);

  std::shared_ptr<Network> network;  // shared with the load timers, which may outlive a call
  engine::World& world;
  engine::Loop::HandlerId frameStart = 0;  // waits for the answers of the frame before
  engine::Ref<engine::GameObject> banner;
  bool trackingLogged = false;
};

}  // namespace sdk
