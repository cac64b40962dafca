/*
 * Holds the player's name as a save component.
 */
#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "configs/json_members.h"
#include "saves/save_component.h"

namespace saves {

// The player's display name.
struct UserSave final : ISaveComponent {
  static constexpr std::string_view kSaveName = "User";
  std::string Name;
  // The quoted key names the value in JSON and must outlive any renaming of the field.
  static constexpr auto JsonMembers() { return std::tuple{configs::Member("Name", &UserSave::Name)}; }
};

}  // namespace saves
