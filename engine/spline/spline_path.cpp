/*
 * Keeps the path in local space and answers from a world copy made on demand. SetControlPoints
 * checks its input and builds `local`; polyline() carries that through the object's transform when
 * the copy is out of date, and the queries all go through it.
 */
#include "engine/spline/spline_path.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/scene/transform.h"
#include "engine/spline/road_frame.h"

namespace engine {
namespace {

bool IsFinite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void SplinePath::SetControlPoints(std::vector<Vector3> controlPoints, float vertexSpacing) {
  if (!(vertexSpacing > 0) || !std::isfinite(vertexSpacing))
    throw std::invalid_argument("SplinePath expects a vertex spacing above 0 metres, got " +
                                std::to_string(vertexSpacing));
  for (size_t i = 0; i < controlPoints.size(); ++i)
    if (!IsFinite(controlPoints[i]))
      throw std::invalid_argument("SplinePath control point " + std::to_string(i) +
                                  " is not finite");
  const size_t given = controlPoints.size();
  // Only neighbours are merged, so A, A, B, A becomes A, B, A and a path may return to its start.
  // Every check comes before `local` is assigned, so a throw keeps the previous path.
  controlPoints.erase(std::unique(controlPoints.begin(), controlPoints.end(),
                                  [](const Vector3& a, const Vector3& b) { return a.Equals(b); }),
                      controlPoints.end());
  if (controlPoints.size() < 2)
    throw std::invalid_argument("SplinePath expects at least two distinct control points, got " +
                                std::to_string(controlPoints.size()) + " of " +
                                std::to_string(given));
  local = PathPolyline::FromCurve(controlPoints, vertexSpacing);
  // New control points leave the matrix unchanged, so the comparison in polyline() alone would
  // keep the old copy.
  worldBuilt = false;
}

const PathPolyline& SplinePath::polyline() const {
  const Matrix4x4& localToWorld = transform().localToWorldMatrix();
  if (!worldBuilt || !localToWorld.Equals(worldMadeWith)) {
    // The copy is replaced in place: a reference returned earlier shows the new path after a
    // rebuild.
    world = local.Transformed(localToWorld);
    worldMadeWith = localToWorld;
    worldBuilt = true;
  }
  return world;
}

Vector3 SplinePath::NormalAt(float time) const { return RoadNormal(DirectionAt(time)); }

Quaternion SplinePath::RotationAtDistance(float metres) const {
  return RoadRotation(DirectionAtDistance(metres));
}

SplinePath::Placement SplinePath::PlacementAt(float time) const {
  const PathPolyline& line = polyline();  // checked against the transform once, not per answer
  const float metres = Mathf::Clamp01(time) * line.length();
  return {line.PointAtDistance(metres), RoadRotation(line.TangentAtDistance(metres))};
}

// A path of length 0 gives time 0 instead of dividing by zero.
float SplinePath::ClosestTime(const Vector3& worldPoint) const {
  const float total = length();
  return total > 0 ? ClosestDistance(worldPoint) / total : 0.0f;
}

}  // namespace engine
