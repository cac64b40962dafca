/*
 * Receives the AppsFlyer client's answers and carries conversion data over to Firebase. An answer
 * reaches the relay first, which forwards it to the component if that still exists. Conversion
 * data is then logged, parsed and copied; the other three answers are only logged. Connect has to
 * come before the first answer, because the component starts without either client.
 */
#include "analytics/apps_flyer/apps_flyer_tracker_callbacks.h"

#include <stdexcept>

#include <fmt/core.h>

#include "analytics/apps_flyer/af_attribution_data.h"
#include "analytics/apps_flyer/campaign_category.h"
#include "engine/log/log.h"
#include "engine/scene/world.h"

namespace analytics {
namespace {

using Firebase = sdk::IFirebaseAnalytics;

std::string TextOf(const std::optional<std::string>& text) { return text.value_or(""); }
// A missing number becomes an empty text here but 0 in NumberOf, so only the text form tells
// "missing" from a cost of zero.
std::string TextOf(const std::optional<float>& number) { return number ? fmt::format("{}", *number) : ""; }
double NumberOf(const std::optional<float>& number) { return number.value_or(0.0F); }

}  // namespace

void AppsFlyerTrackerCallbacks::Awake() {
  world().DontDestroyOnLoad(gameObject());
  engine::Log::Info("AppsFlyerTrackerCallbacks on Start");
}

// Before this call Log does nothing and conversion data ends in the exception from CopyToFirebase.
void AppsFlyerTrackerCallbacks::Connect(std::shared_ptr<sdk::IAppsFlyer> appsFlyerClient,
                                        std::shared_ptr<sdk::IFirebaseAnalytics> firebaseClient) {
  appsFlyer = std::move(appsFlyerClient);
  firebase = std::move(firebaseClient);
}

void AppsFlyerTrackerCallbacks::onConversionDataSuccess(const std::string& conversionData) {
  try {
    // The raw text is logged before it is parsed, so a malformed answer can still be read in the
    // client's log.
    Log("didReceiveConversionData", conversionData);
    // Parsing finishes before anything is sent, so a bad member late in the data cannot leave half
    // of it in Firebase.
    const auto data = AfAttributionData::Parse(conversionData);
    CopyToFirebase(data);
    // Reached only when the copy went through; a failure there skips this summary and logs the
    // exception instead.
    engine::Log::Info(data.ToString());
  } catch (const std::exception& error) {
    engine::Log::Exception(error);
  }
}

// Sends events first, then user properties. An exception from the client stops the sequence where
// it is, and what was sent before stays sent.
void AppsFlyerTrackerCallbacks::CopyToFirebase(const AfAttributionData& data) {
  // Caught in onConversionDataSuccess, which turns it into a log entry.
  if (!firebase) throw std::runtime_error("AppsFlyer's conversion data is not copied: no Firebase Analytics client is bound");
  const std::string campaign = TextOf(data.Campaign), source = TextOf(data.MediaSource);
  // This event belongs to the first launch alone and goes out even without a campaign; missing
  // costs are sent as 0.
  if (data.IsFirstLaunch)
    firebase->LogEvent("af_first_open", sdk::EventParameters{
                                            {Firebase::kParameterCampaign, campaign},
                                            {Firebase::kParameterSource, source},
                                            {"status", TextOf(data.AfStatus)},
                                            {"cost_cents_usd", NumberOf(data.CostCentsUsd)},
                                            {"orig_cost", NumberOf(data.OrigCost)},
                                        });
  // Tests for presence, not content, and does not depend on the first launch: each answer that
  // names a campaign sends this event.
  if (data.Campaign)
    firebase->LogEvent(Firebase::kEventCampaignDetails,
                       sdk::EventParameters{{Firebase::kParameterCampaign, campaign}, {Firebase::kParameterSource, source}});
  // Every property is set on every answer, with an empty text for a missing member. Costs go as
  // texts here, while the first-open event carries them as numbers.
  const std::pair<const char*, std::string> properties[] = {
      {"af_campaign", campaign},
      {"af_campaign_id", TextOf(data.CampaignID)},
      {"af_cost_cents", TextOf(data.CostCentsUsd)},
      {"af_orig_cost", TextOf(data.OrigCost)},
      {"af_media_source", source},
      {"af_status", TextOf(data.AfStatus)},
      {"af_adgroup_id", TextOf(data.AdGroupID)},
      {"af_adset", TextOf(data.Adset)},
      {"af_adset_id", TextOf(data.AdsetID)},
      {"af_cpi", TextOf(data.Cpi)},
      {"af_channel", TextOf(data.AfChannel)},
  };
  for (const auto& [name, value] : properties) firebase->SetUserProperty(name, value);
  // The category is set apart from the table because it has a condition: later launches and
  // answers without a campaign leave it untouched.
  if (data.IsFirstLaunch && data.Campaign) firebase->SetUserProperty("af_category", extractCategory(*data.Campaign));
}

void AppsFlyerTrackerCallbacks::onConversionDataFail(const std::string& error) {
  Log("didReceiveConversionDataWithError", error);
}

void AppsFlyerTrackerCallbacks::onAppOpenAttribution(const std::string& attributionData) {
  Log("onAppOpenAttribution", attributionData);
}

void AppsFlyerTrackerCallbacks::onAppOpenAttributionFailure(const std::string& error) {
  Log("onAppOpenAttributionFailure", error);
}

// Without a client the text is dropped silently, so the callbacks need no test of their own.
void AppsFlyerTrackerCallbacks::Log(const char* method, const std::string& text) {
  if (appsFlyer) appsFlyer->AFLog(method, text);
}

// The reference is tested anew for each answer, since the component may be destroyed between two
// of them.
void AppsFlyerCallbacksRelay::onConversionDataSuccess(const std::string& conversionData) {
  if (callbacks) callbacks->onConversionDataSuccess(conversionData);
}

void AppsFlyerCallbacksRelay::onConversionDataFail(const std::string& error) {
  if (callbacks) callbacks->onConversionDataFail(error);
}

void AppsFlyerCallbacksRelay::onAppOpenAttribution(const std::string& attributionData) {
  if (callbacks) callbacks->onAppOpenAttribution(attributionData);
}

void AppsFlyerCallbacksRelay::onAppOpenAttributionFailure(const std::string& error) {
  if (callbacks) callbacks->onAppOpenAttributionFailure(error);
}

}  // namespace analytics
