/*
 * Reads the service's settings from their JSON record; from_json is the hook nlohmann calls to
 * convert JSON to this type.
 */
#include "analytics/apps_flyer/apps_flyer_settings.h"

#include <nlohmann/json.hpp>

#include "engine/resources/records.h"

namespace analytics {

std::optional<AppsFlyerSettings> AppsFlyerSettings::Load(const engine::Resources& resources) {
  return engine::LoadRecord<AppsFlyerSettings>(resources, kLocationPath);
}

void from_json(const nlohmann::json& json, AppsFlyerSettings& settings) {
  // Absent keys take the struct's own initial values, not whatever `settings` held before the
  // call.
  const AppsFlyerSettings defaults;
  settings.IsDebugLog = json.value("IsDebugLog", defaults.IsDebugLog);
  settings.AppsFlyerDeveloperKey = json.value("AppsFlyerDeveloperKey", defaults.AppsFlyerDeveloperKey);
  settings.IosAppId = json.value("IosAppId", defaults.IosAppId);
}

}  // namespace analytics
