/*
 * Cuts a mesh's triangles into spatially compact runs and puts a bounding sphere around each.
 * SplitIntoChunks gives a Splitter one centre per triangle and the triangles in their original
 * order; Split then rearranges that order and records the runs. The index list is written out run
 * by run, so each chunk is one contiguous range that a single draw can cover. Bound also works
 * alone, on any list of indices into the positions.
 */
#include "engine/render/gl/mesh_chunks.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_data.h"

namespace engine {
namespace {

// The runs are ranges of `order`, not of the index list. `order` stays a permutation of the
// triangle numbers, so no triangle is lost or repeated.
struct Splitter {
  const MeshData& mesh;
  std::uint32_t maxTriangles;
  std::vector<Vector3> centres;         // of each triangle
  std::vector<std::uint32_t> order;     // triangles, rearranged into chunks
  std::vector<std::pair<std::uint32_t, std::uint32_t>> runs;  // [begin, end) of order

  // Iterative, so a huge mesh cannot exhaust the stack.
  void Split() {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pending{{0, static_cast<std::uint32_t>(order.size())}};
    while (!pending.empty()) {
      const auto [begin, end] = pending.back();
      pending.pop_back();
      // An empty mesh ends here at once with the run [0, 0), so it yields one chunk without
      // indices rather than no chunk.
      if (end - begin <= maxTriangles) {
        runs.emplace_back(begin, end);
        continue;
      }
      Vector3 low = centres[order[begin]], high = low;
      for (std::uint32_t i = begin; i < end; ++i) {
        low = Vector3::Min(low, centres[order[i]]);
        high = Vector3::Max(high, centres[order[i]]);
      }
      const Vector3 size = high - low;
      const int axis = size.x >= size.y && size.x >= size.z ? 0 : (size.y >= size.z ? 1 : 2);
      const auto along = [&](std::uint32_t triangle) {
        const Vector3& c = centres[triangle];
        return axis == 0 ? c.x : (axis == 1 ? c.y : c.z);
      };
      // The cut is by count, not distance: 3000 triangles with a limit of 1024 become 1500 and
      // 1500, then four runs of 750. Both halves are non-empty even when all centres coincide, so
      // the loop ends.
      const std::uint32_t middle = begin + (end - begin) / 2;
      std::nth_element(order.begin() + begin, order.begin() + middle, order.begin() + end,
                       [&](std::uint32_t a, std::uint32_t b) { return along(a) < along(b); });
      // The later half is pushed first so that the earlier one is popped first. Runs thus come out
      // in the sequence of `order`, which tends to keep neighbours in space next to each other in
      // the list.
      pending.emplace_back(middle, end);
      pending.emplace_back(begin, middle);
    }
  }
};

}  // namespace

MeshChunk Bound(const std::vector<Vector3>& positions, const std::uint32_t* indices, std::uint32_t count) {
  MeshChunk chunk;
  chunk.indexCount = count;
  // Must come before indices[0] is read, since an empty list has none.
  if (count == 0) return chunk;
  Vector3 low = positions[indices[0]], high = low;
  for (std::uint32_t i = 0; i < count; ++i) {
    low = Vector3::Min(low, positions[indices[i]]);
    high = Vector3::Max(high, positions[indices[i]]);
  }
  // The middle of the box, not the average of the vertices, so densely modelled spots do not pull
  // the sphere aside. The radius then reaches the farthest named vertex.
  chunk.centre = (low + high) * 0.5f;
  float farthest = 0;
  for (std::uint32_t i = 0; i < count; ++i)
    farthest = std::max(farthest, (positions[indices[i]] - chunk.centre).SqrMagnitude());
  chunk.radius = std::sqrt(farthest);
  return chunk;
}

std::vector<MeshChunk> SplitIntoChunks(const MeshData& mesh, std::uint32_t maxTriangles,
                                       std::vector<std::uint32_t>& indices) {
  const auto triangles = static_cast<std::uint32_t>(mesh.indices.size() / 3);
  // A limit of 0 is raised to 1; otherwise a single triangle would be split into itself and
  // nothing, forever.
  Splitter splitter{mesh, std::max(maxTriangles, 1u), {}, {}, {}};
  splitter.centres.reserve(triangles);
  splitter.order.reserve(triangles);
  for (std::uint32_t t = 0; t < triangles; ++t) {
    const std::uint32_t* corner = &mesh.indices[t * 3];
    splitter.centres.push_back((mesh.positions[corner[0]] + mesh.positions[corner[1]] + mesh.positions[corner[2]]) /
                               3.0f);
    splitter.order.push_back(t);
  }
  splitter.Split();
  indices.clear();
  indices.reserve(mesh.indices.size());
  std::vector<MeshChunk> chunks;
  for (const auto& [begin, end] : splitter.runs) {
    const auto first = static_cast<std::uint32_t>(indices.size());
    for (std::uint32_t i = begin; i < end; ++i) {
      const std::uint32_t* corner = &mesh.indices[splitter.order[i] * 3];
      indices.insert(indices.end(), corner, corner + 3);
    }
    MeshChunk chunk = Bound(mesh.positions, indices.data() + first, (end - begin) * 3);
    // Bound sees only a pointer into the list, so the chunk's place in it is filled in here.
    chunk.firstIndex = first;
    chunks.push_back(chunk);
  }
  return chunks;
}

}  // namespace engine
