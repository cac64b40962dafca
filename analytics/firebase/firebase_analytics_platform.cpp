/*
 * Forwards game events to the Firebase client it shares, one LogEvent call per event. The overload
 * taking a whole parameter map converts it through ToEventParameters first; the single-parameter
 * ones skip that step and hand the value over directly.
 */
#include "analytics/firebase/firebase_analytics_platform.h"

#include "analytics/event_values.h"
#include "engine/log/log.h"

namespace analytics {

FirebaseAnalyticsPlatform::FirebaseAnalyticsPlatform(std::shared_ptr<sdk::IFirebaseAnalytics> firebase)
    : firebase(std::move(firebase)) {}

void FirebaseAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const ParameterMap& parameters) {
  engine::Log::Info("Track event: " + eventName);
  firebase->LogEvent(eventName, ToEventParameters(parameters));
}

void FirebaseAnalyticsPlatform::TrackGameEvent(const std::string& eventName) { firebase->LogEvent(eventName); }

// The int is widened to 64 bits, which keeps every value exact.
void FirebaseAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const std::string& paramName, int param) {
  firebase->LogEvent(eventName, paramName, static_cast<std::int64_t>(param));
}

void FirebaseAnalyticsPlatform::TrackGameEvent(const std::string& eventName, const std::string& paramName,
                                               const std::string& param) {
  firebase->LogEvent(eventName, paramName, param);
}

}  // namespace analytics
