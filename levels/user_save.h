/*
 * The saved form of the display name: one string and the table that maps it to JSON.
 */
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "engine/json/json_members.h"
#include "saves/model/save_component.h"

namespace levels {

// The player's display name.
struct UserSave final : saves::ISaveComponent {
  static constexpr std::string_view kSaveName = "User";
  std::string Name;
  // The quoted text is the JSON key.
  static constexpr auto JsonMembers() { return std::tuple{engine::Member("Name", &UserSave::Name)}; }
};

}  // namespace levels
