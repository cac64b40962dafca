/*
 * Adds up road lengths, for the whole level and for the part before the player's road, and steps
 * from road to road.
 */
#include "race/path/level_roads.h"

#include <algorithm>

namespace race {
namespace {

float LengthOf(const engine::Ref<RoadView>& road) { return road ? road->Length() : 0.0f; }

}  // namespace

float LevelRoads::CalculateTotalLength() {
  totalLevelLength = 0;
  for (const auto& road : roads) totalLevelLength += LengthOf(road);
  return totalLevelLength;
}

RoadView* LevelRoads::GetNextRoad(const RoadView* road) const {
  if (roads.empty()) return nullptr;
  const auto found = std::find_if(roads.begin(), roads.end(), [road](const auto& r) { return r.Get() == road; });
  // Null is tested separately because an entry whose road is gone also yields null and would
  // match.
  if (road == nullptr || found == roads.end()) return roads.front().Get();
  const auto next = std::next(found);
  return next == roads.end() ? found->Get() : next->Get();
}

void LevelRoads::UpdatePreviousRoadsProgress(const RoadView* currentRoad) {
  float before = 0;
  bool listed = false;
  for (const auto& road : roads) {
    if (road.Get() == currentRoad && currentRoad != nullptr) {
      listed = true;
      break;
    }
    before += LengthOf(road);
  }
  // With lengths 100, 50 and 80, the third road gives 150; an unlisted one gives 0, not 230.
  previousRoadsProgress = listed ? before : 0.0f;
  UpdateTotalLevelProgress();
}

}  // namespace race
