#pragma once

#include <map>
#include <memory>
#include <string>

#include "analytics/analytics_platform.h"
#include "sdk/analytics/apps_flyer.h"

namespace analytics {

// AppsFlyer, tagged "af" and "appsflyer". Its events carry texts only. The race clock's
// "TotalSeconds" is never sent to it, in any form.
class AppsFlyerPlatform : public IAnalyticsPlatform {
 public:
  static constexpr const char* kIgnoredEvent = "TotalSeconds";

  explicit AppsFlyerPlatform(std::shared_ptr<sdk::IAppsFlyer> appsFlyer);

  const std::vector<std::string>& Tags() const override { return tags; }
  // Each value by its text form.
  void TrackGameEvent(const std::string& eventName, const ParameterMap& parameters) override;
  void TrackGameEvent(const std::string& eventName) override;
  void TrackGameEvent(const std::string& eventName, const std::string& paramName, int param) override;
  void TrackGameEvent(const std::string& eventName, const std::string& paramName, const std::string& param) override;
  // "af_purchase" with the currency, the revenue, a quantity of 1, the item and the receipt id;
  // the currency also becomes the service's currency code.
  void TrackBusinessEvent(const std::string& currency, const Decimal& amount, const SpendingInfo& info,
                          const std::string& cartType, const std::string& receiptInApp,
                          const std::string& transactionId) override;

 private:
  void Send(const std::string& eventName, const std::map<std::string, std::string>& values);

  std::shared_ptr<sdk::IAppsFlyer> appsFlyer;
  std::vector<std::string> tags{"af", "appsflyer"};
  const std::map<std::string, std::string> empty;
};

}  // namespace analytics
