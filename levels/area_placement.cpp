/*
 * Resolves a distance and offset on a road into a position and rotation. The overloads all end in
 * PlaceOnPath, and PlaceInArea first finds the road through RoadOf.
 */
#include "levels/area_placement.h"

#include <string>

#include "engine/scene/game_object.h"
#include "engine/spline/path_polyline.h"
#include "engine/spline/road_frame.h"
#include "engine/spline/spline_path.h"
#include "levels/area_road.h"

namespace levels {

Placement PlaceOnPath(const engine::PathPolyline& path, float distance, float offset) {
  const engine::Vector3 tangent = path.TangentAtDistance(distance);
  return {path.PointAtDistance(distance) + engine::RoadNormal(tangent) * offset, engine::RoadRotation(tangent)};
}

Placement PlaceOnRoad(const engine::SplinePath& road, float distance, float offset) {
  return PlaceOnPath(road.polyline(), distance, offset);
}

Placement PlaceOnRoad(const engine::SplinePath& road, const RoadPlacement& at) {
  return PlaceOnRoad(road, at.distance, at.offset);
}

const engine::SplinePath* RoadOf(const engine::GameObject& areaRoot, int index) {
  if (index < 0) return nullptr;
  // Children are named from 1, so index 0 is looked up as "Road_1".
  const engine::Transform* road = areaRoot.transform().Find("Road_" + std::to_string(index + 1));
  // The name alone is not enough: the child must also carry an AreaRoad. The result is still
  // nullptr if it has no SplinePath.
  if (road == nullptr || road->gameObject().GetComponent<AreaRoad>() == nullptr) return nullptr;
  return road->gameObject().GetComponent<engine::SplinePath>();
}

std::optional<Placement> PlaceInArea(const engine::GameObject& areaRoot, const RoadPlacement& at) {
  const engine::SplinePath* road = RoadOf(areaRoot, at.road);
  if (road == nullptr) return std::nullopt;
  return PlaceOnRoad(*road, at);
}

}  // namespace levels
