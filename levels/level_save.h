/*
 * Defines the saved record of level progress and its JSON mapping.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

#include "engine/json/json_members.h"
#include "saves/model/save_component.h"

namespace levels {

// Level progress: the current level number.
struct LevelSave final : saves::ISaveComponent {
  static constexpr std::string_view kSaveName = "LevelSave";
  // 0 is not a playable number: level numbers start at 1, and the initial save sets 1 explicitly.
  std::int32_t Level = 0;
  static constexpr auto JsonMembers() { return std::tuple{engine::Member("Level", &LevelSave::Level)}; }
};

}  // namespace levels
