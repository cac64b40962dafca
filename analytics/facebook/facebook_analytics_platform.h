#pragma once

#include <memory>

#include "analytics/analytics_platform.h"
#include "sdk/analytics/facebook_app_events.h"

namespace analytics {

// Facebook app events, tagged "Facebook" and "fb". Every event is dropped while the service is
// not initialised.
class FacebookAnalyticsPlatform : public IAnalyticsPlatform {
 public:
  explicit FacebookAnalyticsPlatform(std::shared_ptr<sdk::IFacebookAppEvents> facebook);

  const std::vector<std::string>& Tags() const override { return tags; }
  // The parameters converted as ToEventValue does.
  void TrackGameEvent(const std::string& eventName, const ParameterMap& parameters) override;
  void TrackGameEvent(const std::string& eventName) override;
  void TrackGameEvent(const std::string& eventName, const std::string& paramName, int param) override;
  void TrackGameEvent(const std::string& eventName, const std::string& paramName, const std::string& param) override;
  // A purchase of `amount` in `currency`, with the item and "fb_transaction_id".
  void TrackBusinessEvent(const std::string& currency, const Decimal& amount, const SpendingInfo& info,
                          const std::string& cartType, const std::string& receiptInApp,
                          const std::string& transactionId) override;

 private:
  std::shared_ptr<sdk::IFacebookAppEvents> facebook;
  std::vector<std::string> tags{"Facebook", "fb"};
};

}  // namespace analytics
