#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"

namespace engine {

// Triangles in an object's local space, as the renderer draws them: one normal per vertex, and
// three indices per triangle, wound clockwise seen from the side the normal points to (the front,
// in this left-handed frame). Flat-shaded shapes give each face its own vertices, so a face's
// normal is its vertices' normal. Immutable once shared: the renderer uploads a mesh once per
// MeshData and keeps it while anything still holds it.
struct MeshData {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;  // as many as positions
  std::vector<std::uint32_t> indices;
};

}  // namespace engine
