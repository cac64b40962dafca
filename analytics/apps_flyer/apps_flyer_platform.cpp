/*
 * Passes game events and purchases on to the AppsFlyer client as maps of texts. The overloads for
 * a single parameter wrap it in a one-entry map and join the general one, and game events leave
 * through Send, which holds back the ignored name. Purchases go to the client directly.
 */
#include "analytics/apps_flyer/apps_flyer_platform.h"

namespace analytics {

// The client must not be null: the methods call through it without a test.
AppsFlyerPlatform::AppsFlyerPlatform(std::shared_ptr<sdk::IAppsFlyer> appsFlyer) : appsFlyer(std::move(appsFlyer)) {}

void AppsFlyerPlatform::TrackGameEvent(const std::string& eventName, const ParameterMap& parameters) {
  std::map<std::string, std::string> values;
  for (const auto& [name, value] : parameters) values[name] = value.ToString();
  Send(eventName, values);
}

void AppsFlyerPlatform::TrackGameEvent(const std::string& eventName) { Send(eventName, empty); }

void AppsFlyerPlatform::TrackGameEvent(const std::string& eventName, const std::string& paramName, int param) {
  TrackGameEvent(eventName, ParameterMap{{paramName, param}});
}

void AppsFlyerPlatform::TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                       const std::string& param) {
  TrackGameEvent(eventName, ParameterMap{{paramName, param}});
}

// The two unnamed parameters, the cart type and the receipt, are not sent; only the transaction id
// identifies the purchase.
void AppsFlyerPlatform::TrackBusinessEvent(const std::string& currency, const Decimal& amount,
                                           const SpendingInfo& info, const std::string&, const std::string&,
                                           const std::string& transactionId) {
  const std::map<std::string, std::string> values{
      {"af_currency", currency},          {"af_revenue", amount.ToString()},
      {"af_quantity", "1"},               {"af_content_type", info.ItemType()},
      {"af_content_id", info.ItemId()},   {"af_receipt_id", transactionId},
  };
  // The currency code is set ahead of the event, so it is already in place when the purchase is
  // sent.
  appsFlyer->setCurrencyCode(currency);
  appsFlyer->sendEvent("af_purchase", values);
}

void AppsFlyerPlatform::Send(const std::string& eventName, const std::map<std::string, std::string>& values) {
  // The comparison is exact, including case. Game events must keep going through here, or the
  // ignored one would get out.
  if (eventName == kIgnoredEvent) return;
  appsFlyer->sendEvent(eventName, values);
}

}  // namespace analytics
