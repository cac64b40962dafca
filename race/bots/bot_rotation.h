#pragma once

#include <optional>

#include "core/di/injectable.h"
#include "engine/math/vector3.h"
#include "race/path/level_view_provider.h"
#include "race/path/road_view.h"
#include "race/steering/character_rotation.h"

namespace race {

// A bot's rotation part: when the bot takes off it turns once towards a point aheadDistance
// along the next road of the level, and the late step plays the turn out. It never steers by
// input.
class BotRotation : public CharacterRotation {
 public:
  BotRotation() {  // a bot's own defaults, whatever the player's part takes
    rotationSpeed = 0.5f;
    rotationRatio = 1;
  }

  float aheadDistance = 10;  // units along the next road

  // The target = the yaw from the part's facing to the point ahead, about the local x axis (the
  // vertical one in the air). Without a level or a road to aim at, the target stays.
  void OnActivate() override { CalculateTargetRotation(); }
  void CalculateTargetRotation();
  // The point aheadDistance beyond the one of `road`'s path closest to the part (world); none
  // when the road has no path.
  std::optional<engine::Vector3> GetTargetPoint(const RoadView& road) const;

 private:
  di::Inject<ILevelViewProvider> levelViewProvider{this};
};

}  // namespace race
