#pragma once

#include <filesystem>
#include <memory>

#include "sdk/analytics/event_channel.h"
#include "sdk/analytics/facebook_app_events.h"

namespace sdk {

// The Facebook app-events client: activations, app events and purchases become records of
// "<data>/analytics/facebook_events.jsonl", uploaded as "facebook". Init completes at a later
// drain of the main thread's queue: initialised when the settings have an app id. The access
// token is the settings' user id, once initialised.
class FacebookAppEventsClient : public IFacebookAppEvents {
 public:
  FacebookAppEventsClient(FacebookClientSettings settings, const std::filesystem::path& dataFolder,
                          AnalyticsServices services);

  bool IsInitialized() const override { return state->initialized; }
  void Init(std::function<void()> done) override;
  void ActivateApp() override;
  std::optional<FacebookAccessToken> CurrentAccessToken() const override;
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum = std::nullopt,
                   const EventParameters& parameters = {}) override;
  void LogPurchase(float amount, const std::string& currency, const EventParameters& parameters) override;

  EventChannel& channel() { return events; }

 private:
  // Shared, weakly, with the initialisations under way.
  struct State {
    bool initialized = false;
  };

  const std::string appId;
  const std::string accessTokenUserId;
  engine::MainThreadQueue& mainThread;
  EventChannel events;
  const std::shared_ptr<State> state = std::make_shared<State>();
};

}  // namespace sdk
