#pragma once

#include "engine/math/fwd.h"

namespace engine {

// The road-path frame: a path rotation has forward along the road, up across the road and right
// down into the road, so a positive local y is to the rider's right.

// The path's normal: the horizontal right of `tangent`, Cross(Up, tangent) normalised. A vertical
// tangent has no horizontal right; world right stands in.
Vector3 RoadNormal(const Vector3& tangent);
// The path rotation for `tangent`: forward along it, up along RoadNormal(tangent).
Quaternion RoadRotation(const Vector3& tangent);

}  // namespace engine
