/*
 * Forwards game events and purchases to Facebook's app events. The overloads for a single
 * parameter build a one-entry map and join the general one, so the test for initialisation sits
 * only in the methods that call the client. It is asked anew for each event, and events dropped
 * before then are not kept for later.
 */
#include "analytics/facebook/facebook_analytics_platform.h"

#include "analytics/event_values.h"

namespace analytics {

FacebookAnalyticsPlatform::FacebookAnalyticsPlatform(std::shared_ptr<sdk::IFacebookAppEvents> facebook)
    : facebook(std::move(facebook)) {}

void FacebookAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const ParameterMap& parameters) {
  if (facebook->IsInitialized()) facebook->LogAppEvent(eventName, std::nullopt, ToEventParameters(parameters));
}

void FacebookAnalyticsPlatform::TrackGameEvent(const std::string& eventName) {
  if (facebook->IsInitialized()) facebook->LogAppEvent(eventName);
}

void FacebookAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const std::string& paramName, int param) {
  TrackGameEvent(eventName, ParameterMap{{paramName, param}});
}

void FacebookAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                               const std::string& param) {
  TrackGameEvent(eventName, ParameterMap{{paramName, param}});
}

void FacebookAnalyticsPlatform::TrackBusinessEvent(const std::string& currency, const Decimal& amount,
                                                   const SpendingInfo& info, const std::string&, const std::string&,
                                                   const std::string& transactionId) {
  if (!facebook->IsInitialized()) return;
  // The item's type serves as the parameter's name and its id as the value: type "coins" with id
  // "pack_1" is sent as coins = pack_1. The client takes the amount as a float, which holds about
  // seven significant digits, so 1234567.89 goes out as 1234567.875.
  facebook->LogPurchase(static_cast<float>(amount.ToDouble()), currency,
                        {{info.ItemType(), info.ItemId()}, {"fb_transaction_id", transactionId}});
}

}  // namespace analytics
