#pragma once

#include <cstdint>
#include <string>

#include "sdk/analytics/event_value.h"

namespace sdk {

// The Firebase Analytics service's client, as the game calls it. Main thread only.
class IFirebaseAnalytics {
 public:
  // The service's standard names.
  static constexpr const char* kEventAppOpen = "app_open";
  static constexpr const char* kEventCampaignDetails = "campaign_details";
  static constexpr const char* kParameterCampaign = "campaign";
  static constexpr const char* kParameterSource = "source";

  virtual ~IFirebaseAnalytics() = default;

  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) = 0;
  virtual void LogEvent(const std::string& name, const EventParameters& parameters) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

}  // namespace sdk
