#pragma once

#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "core/services/inspector_settings.h"

namespace race {

// The settings record "Settings/ScreenInputSettingsData".
struct ScreenInputSettingsData {
  // The band of the screen in which swipes steer: (start, end) as shares of the screen's height
  // from the bottom, 0..1.
  std::pair<float, float> swipeActiveZone{0, 0};
};
void from_json(const nlohmann::json& json, ScreenInputSettingsData& data);

// One per context; its record is loaded when it is made.
class ScreenInputSettings : public core::InspectorSettings<ScreenInputSettingsData> {};

}  // namespace race
