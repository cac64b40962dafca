#pragma once

#include <string_view>
#include <tuple>

#include "engine/json/json_members.h"
#include "saves/model/save_component.h"

namespace ads {

// Whether the player has turned ads off.
struct AdDisableSaveData final : saves::ISaveComponent {
  static constexpr std::string_view kSaveName = "Ads";
  bool ShouldDisable = false;
  static constexpr auto JsonMembers() {
    return std::tuple{engine::Member("ShouldDisable", &AdDisableSaveData::ShouldDisable)};
  }
};

}  // namespace ads
