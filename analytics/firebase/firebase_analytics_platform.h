#pragma once

#include <memory>

#include "analytics/analytics_platform.h"
#include "sdk/analytics/firebase_analytics.h"

namespace analytics {

// Firebase Analytics, tagged "firebase" and "fr": the platform the game's own events go to.
class FirebaseAnalyticsPlatform : public IAnalyticsPlatform {
 public:
  explicit FirebaseAnalyticsPlatform(std::shared_ptr<sdk::IFirebaseAnalytics> firebase);

  const std::vector<std::string>& Tags() const override { return tags; }
  // Logs "Track event: " and the name, then sends the parameters converted (ToEventValue).
  void TrackGameEvent(const std::string& eventName, const ParameterMap& parameters) override;
  void TrackGameEvent(const std::string& eventName) override;
  void TrackGameEvent(const std::string& eventName, const std::string& paramName, int param) override;
  void TrackGameEvent(const std::string& eventName, const std::string& paramName, const std::string& param) override;
  // Purchases are not Firebase's to count.
  void TrackBusinessEvent(const std::string&, const Decimal&, const SpendingInfo&, const std::string&,
                          const std::string&, const std::string&) override {}

 private:
  std::shared_ptr<sdk::IFirebaseAnalytics> firebase;
  std::vector<std::string> tags{"firebase", "fr"};
};

}  // namespace analytics
