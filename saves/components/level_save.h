/*
 * Holds the level number as a save component.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "configs/json_members.h"
#include "saves/save_component.h"

namespace saves {

// Level progress: the current level number.
struct LevelSave final : ISaveComponent {
  static constexpr std::string_view kSaveName = "LevelSave";
  std::int32_t Level = 0;
  // The quoted key names the value in JSON, so renaming the field must leave it unchanged.
  static constexpr auto JsonMembers() { return std::tuple{configs::Member("Level", &LevelSave::Level)}; }
};

}  // namespace saves
