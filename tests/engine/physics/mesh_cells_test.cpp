#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/physics/mesh_cells.h"

namespace engine::detail {
namespace {

// Every triangle a query hands over, with its corners.
struct Recorder : btTriangleCallback {
  struct Seen {
    int part, triangle;
    btVector3 corners[3];
    bool operator==(const Seen& other) const {
      return part == other.part && triangle == other.triangle && corners[0] == other.corners[0] &&
             corners[1] == other.corners[1] && corners[2] == other.corners[2];
    }
  };
  void processTriangle(btVector3* triangle, int part, int index) override {
    seen.push_back({part, index, {triangle[0], triangle[1], triangle[2]}});
  }
  std::vector<Seen> seen;
};

// A rolling road 120 m long and 24 m wide in 1 m quads, doubled back over itself 3 m higher
// halfway along (triangles whose boxes overlap), scaled as a collider's world scale does.
class MeshCellsTest : public ::testing::Test {
 protected:
  MeshCellsTest() {
    constexpr int kLong = 120, kWide = 24;
    for (int layer = 0; layer < 2; ++layer)
      for (int z = 0; z <= kLong; ++z)
        for (int x = 0; x <= kWide; ++x)
          vertices.insert(vertices.end(), {static_cast<float>(x), std::sin(z * 0.1f) + 3.0f * layer + 0.01f * x,
                                           static_cast<float>(layer ? kLong / 2 + z / 2 : z)});
    const int row = kWide + 1, layerSize = row * (kLong + 1);
    for (int layer = 0; layer < 2; ++layer)
      for (int z = 0; z < kLong; ++z)
        for (int x = 0; x < kWide; ++x) {
          const int a = layer * layerSize + z * row + x;
          indices.insert(indices.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    mesh = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(indices.size() / 3), indices.data(),
                                                        static_cast<int>(3 * sizeof(std::int32_t)),
                                                        static_cast<int>(vertices.size() / 3), vertices.data(),
                                                        static_cast<int>(3 * sizeof(float)));
    mesh->setScaling(btVector3(1.5f, 1, 1));
    shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    cells = MeshCells::Build(*shape);
  }

  std::vector<float> vertices;
  std::vector<std::int32_t> indices;
  std::unique_ptr<btTriangleIndexVertexArray> mesh;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  std::unique_ptr<MeshCells> cells;
};

// Boxes of every size a short ray makes, all over the mesh and off it: the cells hand over the
// triangles the tree's walk does, in its order, or leave the box to the walk when it is long.
TEST_F(MeshCellsTest, AQueryReportsWhatTheTreesWalkReportsInItsOrder) {
  ASSERT_NE(cells, nullptr);
  std::mt19937 random(7);
  std::uniform_real_distribution<float> x(-5, 40), y(-2, 5), z(-10, 130), size(0, 3);
  int answered = 0, handedBack = 0, nonEmpty = 0;
  for (int query = 0; query < 3000; ++query) {
    const btVector3 low(x(random), y(random), z(random));
    const btVector3 high = low + btVector3(size(random), size(random), size(random)) * (query % 10 == 0 ? 4.0f : 1.0f);
    Recorder walked, read;
    shape->processAllTriangles(&walked, low, high);
    if (!cells->ProcessTriangles(read, low, high)) {
      EXPECT_TRUE(read.seen.empty());
      ++handedBack;
      continue;
    }
    ++answered;
    if (!walked.seen.empty()) ++nonEmpty;
    ASSERT_EQ(read.seen, walked.seen) << "box " << query;
  }
  EXPECT_GT(answered, 2000);  // the cells serve most short boxes ...
  EXPECT_GT(handedBack, 0);  // ... and hand the long ones back
  EXPECT_GT(nonEmpty, 500);  // many of them meeting triangles
}

TEST_F(MeshCellsTest, AMeshOfOneTriangleAndAFlatOneAreServedToo) {
  std::vector<float> flat = {0, 0, 0, 1, 0, 0, 0, 0, 1};
  std::vector<std::int32_t> one = {0, 1, 2};
  btTriangleIndexVertexArray data(1, one.data(), 3 * sizeof(std::int32_t), 3, flat.data(), 3 * sizeof(float));
  btBvhTriangleMeshShape single(&data, true);
  auto singleCells = MeshCells::Build(single);
  ASSERT_NE(singleCells, nullptr);
  for (const btVector3& at : {btVector3(0.2f, -0.1f, 0.2f), btVector3(5, 5, 5), btVector3(-1, -1, -1)}) {
    Recorder walked, read;
    single.processAllTriangles(&walked, at, at + btVector3(0.3f, 0.3f, 0.3f));
    ASSERT_TRUE(singleCells->ProcessTriangles(read, at, at + btVector3(0.3f, 0.3f, 0.3f)));
    EXPECT_EQ(read.seen, walked.seen);
  }
}

}  // namespace
}  // namespace engine::detail
