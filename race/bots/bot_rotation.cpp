/*
 * Aims the bot at a point on the road after the last one it rode: CalculateTargetRotation finds
 * that road, GetTargetPoint picks the point, and the base receives the resulting turn.
 */
#include "race/bots/bot_rotation.h"

#include "engine/math/quaternion.h"
#include "engine/scene/transform.h"
#include "engine/spline/spline_path.h"
#include "race/path/level_roads.h"

namespace race {

void BotRotation::CalculateTargetRotation() {
  const LevelRoads* roads = levelViewProvider->Roads();
  if (roads == nullptr) return;
  const RoadView* next = roads->GetNextRoad(LastRoad.Get());
  if (next == nullptr) return;
  const std::optional<engine::Vector3> target = GetTargetPoint(*next);
  if (!target) return;
  const engine::Vector3 from = transform().position();
  const engine::Quaternion look = engine::Quaternion::LookRotation(*target - from, engine::Vector3::Up());
  // Current yaw minus wanted yaw: facing 30 degrees with the point at 50 gives -20 about local
  // right.
  const float yawDifference = transform().eulerAngles().y - look.EulerAngles().y;
  SetTargetRotation(engine::Quaternion::AngleAxis(yawDifference, engine::Vector3::Right()));
}

std::optional<engine::Vector3> BotRotation::GetTargetPoint(const RoadView& road) const {
  const engine::SplinePath* path = road.Path();
  if (path == nullptr) return std::nullopt;
  const float length = path->length();
  // Converts units to a share of the path: 10 units on a 200-unit path add 0.05.
  const float ahead = length > 0 ? aheadDistance / length : 0.0f;  // a point path has nowhere ahead
  return path->PointAt(path->ClosestTime(transform().position()) + ahead);
}

}  // namespace race
