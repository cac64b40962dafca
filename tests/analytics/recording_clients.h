/*
 * Fakes for three analytics interfaces that contact no service: a logging call becomes a plain
 * value appended to a public vector, so a test can run code against the interface and then compare
 * what was gathered. Nothing completes by itself. A callback given at initialisation is only kept,
 * and the test decides when to invoke it, through AnswerInit for Facebook or the stored pointer
 * for AppsFlyer.
 */
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/analytics/apps_flyer.h"
#include "sdk/analytics/facebook_app_events.h"
#include "sdk/analytics/firebase_analytics.h"

namespace analytics::testing {

// Clients of the three services that remember what the game asked of them.
struct RecordingFirebase : sdk::IFirebaseAnalytics {
  struct Event {
    std::string name;
    sdk::EventParameters parameters;
    bool operator==(const Event&) const = default;
  };
  std::vector<Event> events;
  std::vector<std::pair<std::string, std::string>> userProperties;

  // The four overloads end in the same Event shape, so a test need not know which one was used:
  // this one equals a call with an empty parameter set.
  void LogEvent(const std::string& name) override { events.push_back({name, {}}); }
  void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) override {
    events.push_back({name, {{parameter, value}}});
  }
  void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) override {
    events.push_back({name, {{parameter, value}}});
  }
  void LogEvent(const std::string& name, const sdk::EventParameters& parameters) override {
    events.push_back({name, parameters});
  }
  void SetUserProperty(const std::string& name, const std::string& value) override {
    userProperties.emplace_back(name, value);
  }
  std::vector<Event> Named(const std::string& name) const {
    std::vector<Event> found;
    for (const auto& event : events)
      if (event.name == name) found.push_back(event);
    return found;
  }
};

struct RecordingAppsFlyer : sdk::IAppsFlyer {
  std::vector<std::string> calls;  // what was called, in order, with its arguments
  // sendEvent writes here and not to calls, so its order relative to startSDK or setCurrencyCode
  // is not kept.
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
  // Not owned, and null until initSDK hands one over; it must still be alive when a test calls
  // through it.
  sdk::IAppsFlyerConversionData* callbacks = nullptr;

  void setIsDebug(bool debug) override { calls.push_back(std::string("setIsDebug ") + (debug ? "true" : "false")); }
  void initSDK(const std::string& devKey, const std::string& appId, sdk::IAppsFlyerConversionData* conversion) override {
    calls.push_back("initSDK " + devKey + " " + appId);
    callbacks = conversion;
  }
  void startSDK() override { calls.push_back("startSDK"); }
  void sendEvent(const std::string& name, const std::map<std::string, std::string>& values) override {
    events.emplace_back(name, values);
  }
  void setCurrencyCode(const std::string& code) override { calls.push_back("setCurrencyCode " + code); }
  void AFLog(const std::string& method, const std::string& text) override { calls.push_back(method + ": " + text); }
};

struct RecordingFacebook : sdk::IFacebookAppEvents {
  struct Event {
    std::string name;
    // No value and a value of 0 stay distinct and do not compare equal.
    std::optional<float> valueToSum;
    sdk::EventParameters parameters;
    bool operator==(const Event&) const = default;
  };
  bool initialized = false;
  std::optional<sdk::FacebookAccessToken> token;
  std::function<void()> pendingInit;  // the callback of the last Init, until it is answered
  int activations = 0;
  std::vector<Event> events;
  struct Purchase {
    float amount;
    std::string currency;
    sdk::EventParameters parameters;
    bool operator==(const Purchase&) const = default;
  };
  std::vector<Purchase> purchases;

  bool IsInitialized() const override { return initialized; }
  // Leaves initialized as it is; a second Init before the answer replaces the first callback,
  // which then never runs.
  void Init(std::function<void()> done) override { pendingInit = std::move(done); }
  void ActivateApp() override { ++activations; }
  std::optional<sdk::FacebookAccessToken> CurrentAccessToken() const override { return token; }
  void LogAppEvent(const std::string& name, std::optional<float> valueToSum,
                   const sdk::EventParameters& parameters) override {
    events.push_back({name, valueToSum, parameters});
  }
  void LogPurchase(float amount, const std::string& currency, const sdk::EventParameters& parameters) override {
    purchases.push_back({amount, currency, parameters});
  }
  // Ends the pending initialisation, as the service would, with `succeeded`.
  void AnswerInit(bool succeeded) {
    // Set before the callback runs, so that code asking IsInitialized from inside it sees the
    // outcome.
    initialized = succeeded;
    // Emptied before the call, so the callback may call Init again and its new callback is kept
    // for the next answer. With nothing pending, an answer only updates the flag.
    auto done = std::exchange(pendingInit, nullptr);
    if (done) done();
  }
};

}  // namespace analytics::testing
