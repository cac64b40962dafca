#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace sdk {

// The settings record of the remote configuration service (Settings/RemoteConfigSettings.json).
struct RemoteConfigSettings {
  std::string url;                    // empty: no service configured, the game runs on its own texts
  double networkTimeoutSeconds = 15;  // > 0
};

// Both keys are optional. Throws nlohmann's exceptions for a wrong type or a time-out that is not
// a positive number, so the record loader names the file.
void from_json(const nlohmann::json& json, RemoteConfigSettings& settings);

}  // namespace sdk
