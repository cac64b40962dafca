/*
 * Fills the swipe band from a two-number JSON array; a missing key throws.
 */
#include "race/input/screen_input_settings.h"

#include <nlohmann/json.hpp>

namespace race {

void from_json(const nlohmann::json& json, ScreenInputSettingsData& data) {
  json.at("swipeActiveZone").get_to(data.swipeActiveZone);
}

}  // namespace race
