#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "configs/json_members.h"
#include "saves/save_component.h"
#include "saves/save_time.h"

namespace saves {

// When an interstitial was shown for an item.
struct InterstitialItemSaveData {
  SaveTime ShowTime{};
  static constexpr auto JsonMembers() {
    return std::tuple{configs::Member("ShowTime", &InterstitialItemSaveData::ShowTime)};
  }
  bool operator==(const InterstitialItemSaveData&) const = default;
};

// The interstitial policy's state. Registered so that saves holding it read, though no owner
// writes it yet.
struct InterstitialSaveData final : ISaveComponent {
  static constexpr std::string_view kSaveName = "Interstitial";
  bool IsInterstitialDisable = false;
  std::map<std::string, std::vector<InterstitialItemSaveData>> PlacementForItems;  // by placement
  static constexpr auto JsonMembers() {
    return std::tuple{configs::Member("IsInterstitialDisable", &InterstitialSaveData::IsInterstitialDisable),
                      configs::Member("PlacementForItems", &InterstitialSaveData::PlacementForItems)};
  }
};

}  // namespace saves
