#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/vector3.h"

namespace engine {

struct MeshData;

// A run of a mesh's index list whose triangles lie close together, and a sphere around them in
// the mesh's space: a big mesh (a long road) is drawn only where its chunks may show.
struct MeshChunk {
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  Vector3 centre;
  float radius = 0;  // metres
};

// The mesh's triangles in chunks of at most `maxTriangles` (split at the middle of the longest
// side of their centres' box until small enough), with `indices` set to the mesh's indices in
// chunk order. The mesh's indices must point at its vertices. One chunk for a mesh that small.
std::vector<MeshChunk> SplitIntoChunks(const MeshData& mesh, std::uint32_t maxTriangles,
                                       std::vector<std::uint32_t>& indices);

// A sphere around the given vertices (those the indices name).
MeshChunk Bound(const std::vector<Vector3>& positions, const std::uint32_t* indices, std::uint32_t count);

}  // namespace engine
