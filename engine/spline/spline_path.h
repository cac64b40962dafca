#pragma once

#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/scene/component.h"
#include "engine/spline/path_polyline.h"

namespace engine {

// A smooth path through control points given in its object's local space (a centripetal
// Catmull-Rom curve, PathPolyline::FromCurve), answered in world space: its object's transform
// (position, rotation and scale) carries the path. Moving the object rebuilds the world copy at
// the next query.
//
// Path time is a share of the path's length: 0 the start, 1 the end. At the ends the path stops:
// times outside 0..1 and distances outside 0..length() are clamped. Rotations follow the
// road-path frame (road_frame.h). A path with no control points yet is the single point at its
// object's origin, heading along its forward, of length 0. Main thread only.
class SplinePath : public Component {
 public:
  static constexpr float kDefaultVertexSpacing = 0.25f;  // metres, local

  // Builds the path. Throws std::invalid_argument for fewer than two distinct control points, a
  // point that is not finite or a spacing that is not above 0. Repeated neighbours count once.
  void SetControlPoints(std::vector<Vector3> controlPoints,
                        float vertexSpacing = kDefaultVertexSpacing);

  float length() const { return polyline().length(); }  // metres, world

  Vector3 PointAt(float time) const { return PointAtDistance(DistanceOf(time)); }
  // The unit tangent.
  Vector3 DirectionAt(float time) const { return DirectionAtDistance(DistanceOf(time)); }
  Vector3 NormalAt(float time) const;  // RoadNormal of the direction
  Quaternion RotationAt(float time) const { return RotationAtDistance(DistanceOf(time)); }
  // PointAt and RotationAt together, for what follows the path step by step.
  struct Placement {
    Vector3 point;
    Quaternion rotation;
  };
  Placement PlacementAt(float time) const;
  // The path time of the point of the path closest to `worldPoint`.
  float ClosestTime(const Vector3& worldPoint) const;

  // The same by distance along the path, metres.
  Vector3 PointAtDistance(float metres) const { return polyline().PointAtDistance(metres); }
  Vector3 DirectionAtDistance(float metres) const { return polyline().TangentAtDistance(metres); }
  Quaternion RotationAtDistance(float metres) const;
  float ClosestDistance(const Vector3& worldPoint) const {
    return polyline().ClosestDistance(worldPoint);
  }

  // The evenly spaced vertices in world space, with their distances and tangents.
  const PathPolyline& polyline() const;

 private:
  float DistanceOf(float time) const { return Mathf::Clamp01(time) * length(); }

  PathPolyline local;
  mutable PathPolyline world;
  mutable Matrix4x4 worldMadeWith;  // the local-to-world matrix `world` was made with
  mutable bool worldBuilt = false;
};

}  // namespace engine
