/*
 * Reads the remote configuration record from JSON, taking the struct's own default time-out when
 * that key is absent.
 */
#include "sdk/remote_config/remote_config_settings.h"

#include <nlohmann/json.hpp>

namespace sdk {

void from_json(const nlohmann::json& json, RemoteConfigSettings& settings) {
  settings = RemoteConfigSettings{json.value("url", std::string()),
                                  json.value("networkTimeoutSeconds", RemoteConfigSettings{}.networkTimeoutSeconds)};
  // The negated comparison also refuses NaN, which "<= 0" would let through.
  if (!(settings.networkTimeoutSeconds > 0))
    throw nlohmann::json::other_error::create(
        501, "\"networkTimeoutSeconds\" must be a positive number of seconds", &json);
}

}  // namespace sdk
