#pragma once

#include <vector>

#include "engine/math/vector3.h"

namespace engine {

class SplinePath;

// A road surface as a triangle list, ready for a mesh collider.
struct RoadMesh {
  std::vector<Vector3> vertices;  // world space, metres
  std::vector<int> indices;       // three per triangle, into vertices
};

// A strip `widthMetres` wide along `path`, centred on it across the road (along its normal):
// at each path vertex its left edge then its right edge, two triangles per path segment, each
// wound so that Cross(b - a, c - a) points out of the road. A bend tighter than half the width
// folds the strip over itself on its inner side. Throws std::invalid_argument for a width that is
// not above 0.
RoadMesh BuildRoadMesh(const SplinePath& path, float widthMetres);

}  // namespace engine
