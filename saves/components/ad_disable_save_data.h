#pragma once

#include <string_view>
#include <tuple>

#include "configs/json_members.h"
#include "saves/save_component.h"

namespace saves {

// Whether the player has turned ads off.
struct AdDisableSaveData final : ISaveComponent {
  static constexpr std::string_view kSaveName = "Ads";
  bool ShouldDisable = false;
  static constexpr auto JsonMembers() {
    return std::tuple{configs::Member("ShouldDisable", &AdDisableSaveData::ShouldDisable)};
  }
};

}  // namespace saves
