#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Resources;
}

namespace analytics {

// The AppsFlyer service's identity and logging, from the built-in record "AppsFlyerSettings"
// (resources/AppsFlyerSettings.json): the keys live there, never in code.
struct AppsFlyerSettings {
  static constexpr const char* kLocationPath = "AppsFlyerSettings";

  bool IsDebugLog = false;
  std::string AppsFlyerDeveloperKey;
  std::string IosAppId;

  // nullopt when the record is missing; throws engine::ResourceError naming the file when it is
  // not JSON or a key has the wrong type.
  static std::optional<AppsFlyerSettings> Load(const engine::Resources& resources);
};

// Every key is optional; a key of the wrong type throws nlohmann's type error.
void from_json(const nlohmann::json& json, AppsFlyerSettings& settings);

}  // namespace analytics
