/*
 * Reads both sprite names from JSON; at and get throw rather than substitute defaults.
 */
#include "wallet/default_icons.h"

#include <nlohmann/json.hpp>

namespace wallet {

DefaultIcons DefaultIcons::Read(const nlohmann::json& json) {
  return {.nullIcon = json.at("nullIcon").get<std::string>(), .starIcon = json.at("starIcon").get<std::string>()};
}

}  // namespace wallet
