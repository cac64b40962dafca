#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace wallet {

// The icons every screen may fall back on: sprite names.
struct DefaultIcons {
  std::string nullIcon;  // for something that has no icon of its own
  std::string starIcon;

  // JSON {"nullIcon": ..., "starIcon": ...}; nlohmann::json::exception when a member is missing
  // or not a text.
  static DefaultIcons Read(const nlohmann::json& json);
};

}  // namespace wallet
