#pragma once

#include <string>
#include <vector>

#include "analytics/parameter_value.h"
#include "analytics/parameters.h"
#include "analytics/spending_info.h"

namespace analytics {

// One analytics service as the hub sees it: the tags it answers to, and its events.
class IAnalyticsPlatform {
 public:
  virtual ~IAnalyticsPlatform() = default;

  virtual const std::vector<std::string>& Tags() const = 0;
  virtual void TrackGameEvent(const std::string& eventName, const ParameterMap& parameters) = 0;
  virtual void TrackGameEvent(const std::string& eventName) = 0;
  virtual void TrackGameEvent(const std::string& eventName, const std::string& paramName, int param) = 0;
  virtual void TrackGameEvent(const std::string& eventName, const std::string& paramName, const std::string& param) = 0;
  // `cartType` and `receiptInApp` are for the services that check receipts.
  virtual void TrackBusinessEvent(const std::string& currency, const Decimal& amount, const SpendingInfo& info,
                                  const std::string& cartType, const std::string& receiptInApp,
                                  const std::string& transactionId) = 0;
};

}  // namespace analytics
