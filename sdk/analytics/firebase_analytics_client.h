#pragma once

#include <filesystem>

#include "sdk/analytics/event_channel.h"
#include "sdk/analytics/firebase_analytics.h"

namespace sdk {

// The Firebase Analytics client: each event and user property becomes a record of
// "<data>/analytics/firebase_events.jsonl", uploaded as "firebase".
class FirebaseAnalyticsClient : public IFirebaseAnalytics {
 public:
  FirebaseAnalyticsClient(FirebaseClientSettings settings, const std::filesystem::path& dataFolder,
                          AnalyticsServices services);

  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) override;
  void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) override;
  void LogEvent(const std::string& name, const EventParameters& parameters) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;

  EventChannel& channel() { return events; }

 private:
  EventChannel events;
};

}  // namespace sdk
