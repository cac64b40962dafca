/*
 * Turns Firebase events and user properties into JSON records and writes them to an event channel.
 * The short LogEvent forms wrap their arguments in EventParameters and end in the overload taking
 * the whole list, so the event layout is decided in one place.
 */
#include "sdk/analytics/firebase_analytics_client.h"

#include <utility>

#include "sdk/analytics/event_record.h"

namespace sdk {

FirebaseAnalyticsClient::FirebaseAnalyticsClient(FirebaseClientSettings settings,
                                                 const std::filesystem::path& dataFolder, AnalyticsServices services)
    : events("firebase", dataFolder / "analytics" / "firebase_events.jsonl", std::move(settings.upload), services) {}

// The explicit empty list selects the overload that writes; the record then carries an empty
// "params" object.
void FirebaseAnalyticsClient::LogEvent(const std::string& name) { LogEvent(name, EventParameters{}); }

void FirebaseAnalyticsClient::LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) {
  // The value takes the variant's integer alternative, so it is written as a JSON number, not as
  // text.
  LogEvent(name, EventParameters{{parameter, value}});
}

void FirebaseAnalyticsClient::LogEvent(const std::string& name, const std::string& parameter,
                                       const std::string& value) {
  LogEvent(name, EventParameters{{parameter, value}});
}

void FirebaseAnalyticsClient::LogEvent(const std::string& name, const EventParameters& parameters) {
  auto record = events.NewRecord("event");
  record["name"] = name;
  record["params"] = ParametersJson(parameters);
  events.Write(record);
}

void FirebaseAnalyticsClient::SetUserProperty(const std::string& name, const std::string& value) {
  auto record = events.NewRecord("user_property");
  record["name"] = name;
  record["value"] = value;
  events.Write(record);
}

}  // namespace sdk
