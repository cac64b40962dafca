/*
 * Turns a tangent into the road frame; RoadRotation takes RoadNormal as its up, so even a vertical
 * tangent has an up not parallel to it.
 */
#include "engine/spline/road_frame.h"

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

Vector3 RoadNormal(const Vector3& tangent) {
  const Vector3 normal = Vector3::Cross(Vector3::Up(), tangent).Normalized();
  return normal == Vector3::Zero() ? Vector3::Right() : normal;
}

Quaternion RoadRotation(const Vector3& tangent) {
  return Quaternion::LookRotation(tangent, RoadNormal(tangent));
}

}  // namespace engine
