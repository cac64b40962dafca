#pragma once

#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/json_members.h"
#include "saves/format/save_time.h"
#include "saves/model/save_component.h"

namespace ads {

// When an interstitial was shown for an item.
struct InterstitialItemSaveData {
  saves::SaveTime ShowTime{};
  static constexpr auto JsonMembers() {
    return std::tuple{engine::Member("ShowTime", &InterstitialItemSaveData::ShowTime)};
  }
  bool operator==(const InterstitialItemSaveData&) const = default;
};

// The interstitial policy's state. Registered so that saves holding it read, though no owner
// writes it yet.
struct InterstitialSaveData final : saves::ISaveComponent {
  static constexpr std::string_view kSaveName = "Interstitial";
  bool IsInterstitialDisable = false;
  std::map<std::string, std::vector<InterstitialItemSaveData>> PlacementForItems;  // by placement
  static constexpr auto JsonMembers() {
    return std::tuple{engine::Member("IsInterstitialDisable", &InterstitialSaveData::IsInterstitialDisable),
                      engine::Member("PlacementForItems", &InterstitialSaveData::PlacementForItems)};
  }
};

}  // namespace ads
