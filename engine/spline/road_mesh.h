#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"

namespace engine {

class SplinePath;

// The widest a cell of a road mesh is across the road, and the longest along it, metres.
inline constexpr float kRoadMeshCell = 2;
// How far the strip may stray from the path's own surface where it skips the path's vertices,
// metres: well under the height a rider's ground ray starts at.
inline constexpr float kRoadMeshTolerance = 0.02f;
// Cells across a road `widthMetres` wide: at least 1, at most 256.
int RoadMeshColumns(float widthMetres);

// A road surface as a triangle list, ready for a MeshCollider on the path's own object.
struct RoadMesh {
  std::vector<Vector3> vertices;  // in the path's object's own frame, as MeshCollider takes them
  std::vector<std::int32_t> indices;  // three per triangle, into vertices
};

// A strip `widthMetres` wide (world metres) along `path`, centred on it across the road (along
// its normal), in the frame of the path's object: a MeshCollider on that object lays the surface
// under the path wherever the object stands, however it is turned or scaled (without skew). The
// width and the across-road direction are those of the path as it lies now; moving the object
// later carries the surface along. Rows of RoadMeshColumns(width) + 1 points from the left edge to
// the right edge, evenly spaced, stand at the path's first and last vertices and, between them, each
// at the farthest vertex that keeps rows at most kRoadMeshCell apart with every vertex skipped (its
// centre and edges) within kRoadMeshTolerance of the strip; two triangles per cell between two rows,
// each wound so that Cross(b - a, c - a) points out of the road. Cells at most kRoadMeshCell wide
// keep each triangle's bounds small on bends, so a ray down onto the road meets few of them. A
// bend tighter than half the width folds the strip over itself on its inner side. Throws
// std::invalid_argument for a width that is not above 0.
RoadMesh BuildRoadMesh(const SplinePath& path, float widthMetres);
// The same strip over the path's first `surfaceMetres` only (all of it when the path is shorter):
// the path may run on past the end of its road.
RoadMesh BuildRoadMesh(const SplinePath& path, float widthMetres, float surfaceMetres);
// The same surface with one cell across each row, for drawing: a row's points lie on one line, so
// its edges are the collider's exactly, and between rows the two meshes part only where a road
// bends while it climbs or falls (a couple of centimetres at worst), at a quarter of the triangles
// of a road 8 m wide. `surface` is
// a BuildRoadMesh of a road `widthMetres` wide; anything else gives an empty mesh.
RoadMesh OneCellAcross(const RoadMesh& surface, float widthMetres);

}  // namespace engine
