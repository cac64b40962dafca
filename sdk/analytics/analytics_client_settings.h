#pragma once

#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace sdk {

// How a client's queued records reach its collector. Every key of the records is optional.
struct AnalyticsUploadSettings {
  std::string collectorUrl{};     // "collectorUrl": http(s); empty: the records stay in the queue file
  std::size_t batchSize = 100;    // "batchSize": records per POST, 1 to 1000
  double backoffCapSeconds = 60;  // "backoffCapSeconds": the longest wait between retries, 1 to 86400
  double timeoutSeconds = 30;     // "timeoutSeconds": one POST in all, over 0 and at most 600
};

// Settings/FirebaseClientSettings.json.
struct FirebaseClientSettings {
  AnalyticsUploadSettings upload{};
};

// Settings/AppsFlyerClientSettings.json. The simulated service's attribution answer after
// startSDK: "conversionData" (a JSON object), or the failure "conversionError" (a text) when that
// is not empty.
struct AppsFlyerClientSettings {
  AnalyticsUploadSettings upload{};
  std::string conversionData = R"({"af_status":"Organic","is_first_launch":true})";  // a JSON object's text
  std::string conversionError{};  // braces: a default, so an initializer may leave it out
};

// Settings/FacebookClientSettings.json.
struct FacebookClientSettings {
  AnalyticsUploadSettings upload{};
  std::string appId{};              // "appId"; empty: initialisation fails
  std::string accessTokenUserId{};  // "accessTokenUserId"; empty: no access token
};

// Each throws nlohmann's exceptions naming the key for a value of the wrong type or out of its
// range, so the record loader names the file as well.
void from_json(const nlohmann::json& json, FirebaseClientSettings& settings);
void from_json(const nlohmann::json& json, AppsFlyerClientSettings& settings);
void from_json(const nlohmann::json& json, FacebookClientSettings& settings);

}  // namespace sdk
