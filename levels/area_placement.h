#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "levels/area_data.h"

namespace engine {
class GameObject;
class PathPolyline;
class SplinePath;
}  // namespace engine

namespace levels {

// Where a thing placed on a road stands, in the space of the path it was resolved on.
struct Placement {
  engine::Vector3 position;
  engine::Quaternion rotation;  // the road-path frame: forward along the road, up across it
};

// The point `distance` metres along `path` (clamped to its ends), `offset` metres to the rider's
// right of it, turned as the road runs there.
Placement PlaceOnPath(const engine::PathPolyline& path, float distance, float offset);
// The same in world space on a road's spline path.
Placement PlaceOnRoad(const engine::SplinePath& road, float distance, float offset);
Placement PlaceOnRoad(const engine::SplinePath& road, const RoadPlacement& at);

// The spline path of road `index` (from 0) of an area instance made by AreaTemplate; nullptr when
// the instance has no such road.
const engine::SplinePath* RoadOf(const engine::GameObject& areaRoot, int index);

// `at` on its road of the area instance `areaRoot`, in world space; nothing when the road is gone.
std::optional<Placement> PlaceInArea(const engine::GameObject& areaRoot, const RoadPlacement& at);

}  // namespace levels
