#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/services/inspector_settings.h"

namespace ads {

// The mediation service's settings record (Settings/IronSourceSettings.json).
struct IronSourceSettings {
  std::string appKey;  // the application's key with the service: 8 hexadecimal characters
};

// Throws nlohmann's exceptions when "appKey" is missing or not 8 hexadecimal characters, so the
// record loader names the file.
void from_json(const nlohmann::json& json, IronSourceSettings& settings);

// The record, loaded once where the service is made; a missing or malformed one is logged there.
using IronSourceSettingsService = core::LoggedInspectorSettings<IronSourceSettings>;

}  // namespace ads
