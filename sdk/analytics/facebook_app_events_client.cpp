/*
 * Turns Facebook activations, app events and purchases into JSON records and writes them to an
 * event channel. Each logging call takes a new record from the channel, adds its own members and
 * writes it before returning. Logging does not wait for Init: the initialised flag only decides
 * what IsInitialized and CurrentAccessToken report.
 */
#include "sdk/analytics/facebook_app_events_client.h"

#include <cstdlib>
#include <utility>

#include <fmt/format.h>

#include "engine/log/log.h"
#include "engine/loop/main_thread_queue.h"
#include "sdk/analytics/event_record.h"

namespace sdk {
namespace {

// The float as the game wrote it (1.99, not 1.9900000095367432): its shortest text read back as a
// double. (fmt rather than std::to_chars, which the browser build's library lacks for floats.)
double AsWritten(float value) { return std::strtod(fmt::format("{}", value).c_str(), nullptr); }

}  // namespace

// The settings are moved from member by member, so the upload part is still whole when the channel
// takes it.
FacebookAppEventsClient::FacebookAppEventsClient(FacebookClientSettings settings,
                                                 const std::filesystem::path& dataFolder, AnalyticsServices services)
    : appId(std::move(settings.appId)), accessTokenUserId(std::move(settings.accessTokenUserId)),
      mainThread(services.mainThread),
      events("facebook", dataFolder / "analytics" / "facebook_events.jsonl", std::move(settings.upload), services) {}

void FacebookAppEventsClient::Init(std::function<void()> done) {
  // The task may run after the client is gone, so it captures no `this`: the app id is tested now
  // and the flag is reached through a weak pointer.
  mainThread.Post([weak = std::weak_ptr<State>(state), ok = !appId.empty(), done = std::move(done)] {
    // Holding the state keeps it alive through `done`, even if that destroys the client.
    const auto alive = weak.lock();
    if (!alive) return;
    if (!ok) engine::Log::Warning("Facebook cannot initialise: its settings have no app id");
    // Set before `done` runs, so the callback already sees the outcome.
    alive->initialized = ok;
    if (done) done();
  });
}

void FacebookAppEventsClient::ActivateApp() {
  auto record = events.NewRecord("activate");
  record["appId"] = appId;
  events.Write(record);
}

std::optional<FacebookAccessToken> FacebookAppEventsClient::CurrentAccessToken() const {
  // An empty user id yields no token, even after a successful Init.
  if (!state->initialized || accessTokenUserId.empty()) return std::nullopt;
  return FacebookAccessToken{accessTokenUserId};
}

void FacebookAppEventsClient::LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                                          const EventParameters& parameters) {
  auto record = events.NewRecord("event");
  record["name"] = name;
  // Left out when there is no value, so a given 0 stays distinct from none.
  if (valueToSum) record["valueToSum"] = AsWritten(*valueToSum);
  record["params"] = ParametersJson(parameters);
  events.Write(record);
}

void FacebookAppEventsClient::LogPurchase(float amount, const std::string& currency,
                                          const EventParameters& parameters) {
  auto record = events.NewRecord("purchase");
  record["amount"] = AsWritten(amount);
  record["currency"] = currency;
  record["params"] = ParametersJson(parameters);
  events.Write(record);
}

}  // namespace sdk
