#pragma once

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

// Where a camera stands and how wide it sees: what the brain blends between.
struct CameraState {
  Vector3 position;  // world, metres
  Quaternion rotation;  // world
  float fieldOfView = 60;  // degrees, vertical

  // Position and field of view in a straight line, rotation along the shorter arc; t in 0..1.
  static CameraState Lerp(const CameraState& from, const CameraState& to, float t);
};

}  // namespace engine
