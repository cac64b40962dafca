/*
 * Checks that splitting a mesh into chunks loses, repeats or flips no triangle, and that each
 * chunk's bounding sphere holds its own vertices. The chunks index into a reordered index list, so
 * the tests compare that list with the mesh's own and walk the chunks over it as consecutive
 * ranges.
 */
#include "engine/render/gl/mesh_chunks.h"

#include <algorithm>
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/render/gl/test_meshes.h"

namespace engine {
namespace {

using Triangle = std::array<std::uint32_t, 3>;

// Sorting makes the order of triangles irrelevant, while the corners inside each one keep theirs:
// {0, 1, 2} and {0, 2, 1} stay different, which is how a flipped winding shows up.
std::vector<Triangle> Triangles(const std::vector<std::uint32_t>& indices) {
  std::vector<Triangle> triangles;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
  std::sort(triangles.begin(), triangles.end());
  return triangles;
}

TEST(MeshChunksTest, ABigMeshIsSplitIntoNearbyTrianglesThatKeepTheirWinding) {
  const auto road = testing_support::Road(4, 300, 1);  // 2 400 triangles along 300 m
  std::vector<std::uint32_t> indices;
  const std::vector<MeshChunk> chunks = SplitIntoChunks(*road, 1024, indices);
  // 2400 triangles at no more than 1024 a chunk need at least three chunks.
  ASSERT_GE(chunks.size(), 3u);
  EXPECT_EQ(Triangles(indices), Triangles(road->indices));  // each triangle once, corners in order
  // Carries the end of the previous chunk, so a gap or an overlap fails at the chunk where it
  // occurs.
  std::uint32_t next = 0;
  for (const MeshChunk& chunk : chunks) {
    EXPECT_EQ(chunk.firstIndex, next);
    EXPECT_LE(chunk.indexCount, 1024u * 3);
    next += chunk.indexCount;
    for (std::uint32_t i = chunk.firstIndex; i < chunk.firstIndex + chunk.indexCount; ++i)
      EXPECT_LE(Vector3::Distance(road->positions[indices[i]], chunk.centre), chunk.radius + 1e-4f);
    // A sphere around the whole 300 m road would need a radius of at least 150.
    EXPECT_LT(chunk.radius, 150) << "a chunk of a long road covers only a stretch of it";
  }
  EXPECT_EQ(next, road->indices.size());
}

TEST(MeshChunksTest, ASmallOrEmptyMeshIsOneChunk) {
  // The default MeshData has no indices, and it still yields one chunk, with a count of 0.
  for (const auto& mesh : {testing_support::Cube(2), std::make_shared<MeshData>()}) {
    std::vector<std::uint32_t> indices;
    const std::vector<MeshChunk> chunks = SplitIntoChunks(*mesh, 1024, indices);
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(indices, mesh->indices);
    EXPECT_EQ(chunks[0].indexCount, mesh->indices.size());
  }
  std::vector<std::uint32_t> indices;
  const MeshChunk cube = SplitIntoChunks(*testing_support::Cube(2), 1024, indices)[0];
  EXPECT_TRUE(cube.centre == Vector3::Zero());
  // A cube of side 2 has corners at (±1, ±1, ±1), each √3 from its centre.
  EXPECT_NEAR(cube.radius, std::sqrt(3.0f), 1e-5f);
}

}  // namespace
}  // namespace engine
