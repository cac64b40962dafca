#pragma once

#include <vector>

#include "engine/scene/ref.h"
#include "race/path/road_view.h"

namespace race {

// The roads of one level in hierarchy order, their total length and the player's progress along
// them: what the riders need of the level they race on.
class LevelRoads {
 public:
  std::vector<engine::Ref<RoadView>> roads;  // stored in the area; a road that is gone counts 0

  float totalLevelLength = 0;      // the roads' lengths added up
  float totalLevelProgress = 0;    // previousRoadsProgress + currentRoadProgress
  float previousRoadsProgress = 0; // lengths of the roads before the player's current one
  float currentRoadProgress = 0;   // the player's distance travelled on its current road

  // totalLevelLength = the sum of the roads' lengths; returns it.
  float CalculateTotalLength();
  // The road after `road`; `road` itself when it is the last; the first when it is not listed
  // (nullptr only when there are no roads).
  RoadView* GetNextRoad(const RoadView* road) const;
  // previousRoadsProgress = the lengths before `currentRoad` (0 when it is not listed), then the
  // total.
  void UpdatePreviousRoadsProgress(const RoadView* currentRoad);
  void UpdateCurrentRoadProgress(float distance) { currentRoadProgress = distance; }
  void UpdateTotalLevelProgress() { totalLevelProgress = previousRoadsProgress + currentRoadProgress; }
};

}  // namespace race
