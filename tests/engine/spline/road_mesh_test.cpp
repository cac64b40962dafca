#include <algorithm>
#include <limits>
#include <stdexcept>

#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/spline/road_frame.h"
#include "engine/spline/road_mesh.h"
#include "tests/engine/math/math_matchers.h"
#include "tests/engine/spline/path_fixture.h"

namespace engine {
namespace {

using RoadMeshTest = testing_support::PathTest;

Vector3 TriangleNormal(const RoadMesh& mesh, size_t triangle) {
  const Vector3 a = mesh.vertices[mesh.indices[3 * triangle]];
  const Vector3 b = mesh.vertices[mesh.indices[3 * triangle + 1]];
  const Vector3 c = mesh.vertices[mesh.indices[3 * triangle + 2]];
  return Vector3::Cross(b - a, c - a);
}

// A straight road needs no more rows than its cells' length asks for, whatever its vertex spacing.
TEST_F(RoadMeshTest, AStraightRoadIsAStripOfItsWidthAndLength) {
  auto& path = MakePath({{0, 0, 0}, {0, 0, 10}}, 0.5f);  // 20 segments
  path.transform().SetPosition({0, 1, 0});
  const RoadMesh mesh = BuildRoadMesh(path, 6);  // 3 cells of 2 m across, rows 2 m apart
  ASSERT_EQ(mesh.vertices.size(), 6u * 4);
  ASSERT_EQ(mesh.indices.size(), 3u * 2 * 3 * 5);
  Vector3 low = mesh.vertices[0], high = mesh.vertices[0];
  for (const Vector3& v : mesh.vertices) {
    low = Vector3::Min(low, v);
    high = Vector3::Max(high, v);
  }
  EXPECT_THAT(low, IsNear(Vector3(-3, 0, 0), 1e-5f));  // in the path's object's frame
  EXPECT_THAT(high, IsNear(Vector3(3, 0, 10), 1e-5f));
  for (const int index : mesh.indices) {
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 6 * 4);
  }
}

// A road whose path runs on past its surface: the strip stops where the surface does.
TEST_F(RoadMeshTest, ASurfaceShorterThanItsPathEndsWhereItSays) {
  auto& path = MakePath({{0, 0, 0}, {0, 0, 10}}, 0.5f);
  const struct {
    float surface;
    float end;
    std::size_t vertices;
  } cases[] = {{7.25f, 7.25f, 4 * 5}, {7.5f, 7.5f, 4 * 5}, {0.1f, 0.1f, 4 * 2}, {25, 10, 4 * 6}};
  for (const auto& c : cases) {
    const RoadMesh mesh = BuildRoadMesh(path, 6, c.surface);  // rows of 4 points
    ASSERT_EQ(mesh.vertices.size(), c.vertices) << c.surface;
    EXPECT_EQ(mesh.indices.size(), 6 * 3 * (c.vertices / 4 - 1)) << c.surface;
    float far = 0;
    for (const Vector3& v : mesh.vertices) far = std::max(far, v.z);
    EXPECT_NEAR(far, c.end, 1e-4f) << c.surface;
    for (const int index : mesh.indices) ASSERT_LT(index, static_cast<int>(c.vertices));
  }
}

TEST_F(RoadMeshTest, EveryTriangleFacesOutOfTheRoadAndCoversArea) {
  auto& path = MakePath(WindingRoad());
  const RoadMesh mesh = BuildRoadMesh(path, 6);
  ASSERT_EQ(mesh.indices.size(), 6 * 3 * (mesh.vertices.size() / 4 - 1));
  for (size_t triangle = 0; triangle < mesh.indices.size() / 3; ++triangle) {
    const Vector3 normal = TriangleNormal(mesh, triangle);
    ASSERT_GT(normal.Magnitude(), 1e-3f) << "triangle " << triangle << " has no area";
    ASSERT_GT(normal.Normalized().y, 0.99f) << "triangle " << triangle;
  }
}

// Each row stands at one of the path's vertices, its edges half the width either side of it.
TEST_F(RoadMeshTest, EdgesLieHalfTheWidthEitherSideOfTheCentreLine) {
  auto& path = MakePath(WindingRoad());
  const float width = 5;  // 3 cells across, of 5/3 m
  const RoadMesh mesh = BuildRoadMesh(path, width);
  const std::vector<Vector3>& centres = path.polyline().vertices();
  ASSERT_EQ(mesh.vertices.size() % 4, 0u);
  std::size_t vertex = 0;
  for (std::size_t row = 0; row < mesh.vertices.size() / 4; ++row) {
    const Vector3 middle = (mesh.vertices[4 * row] + mesh.vertices[4 * row + 3]) * 0.5f;
    while (vertex < centres.size() && Vector3::Distance(centres[vertex], middle) > 1e-4f) ++vertex;
    ASSERT_LT(vertex, centres.size()) << "row " << row << " stands at no vertex after the last row's";
    const Vector3 normal = RoadNormal(path.polyline().tangents()[vertex]);
    for (int c = 0; c < 4; ++c)
      EXPECT_THAT(mesh.vertices[4 * row + c] - centres[vertex], IsNear(normal * (width * (c / 3.0f - 0.5f)), 1e-4f));
  }
  EXPECT_EQ(vertex, centres.size() - 1) << "the last row stands at the last vertex";
}

// Rows skip the path's dense vertices only where the strip stays on the path's own surface: over
// a crest, through a dip and round bends, the road under every vertex is within the tolerance.
TEST_F(RoadMeshTest, SkippedVerticesStayCloseToTheStrip) {
  auto& path = MakePath({{0, 0, 0}, {0, 0, 20}, {0, 4, 30}, {0, 0, 40}, {0, -4, 50}, {0, 0, 60}, {8, 0, 75}, {0, 0, 90}});
  const float width = 12;
  const RoadMesh mesh = BuildRoadMesh(path, width);
  path.gameObject().AddComponent<MeshCollider>().SetMesh(mesh.vertices, mesh.indices);
  const std::vector<Vector3>& centres = path.polyline().vertices();
  EXPECT_LT(mesh.vertices.size() / 7, centres.size() / 4) << "rows skip most of the 0.25 m vertices";
  Physics& physics = Physics::Of(world);
  for (std::size_t i = 0; i < centres.size(); ++i) {
    const Vector3 tangent = path.polyline().tangents()[i];
    const Vector3 normal = RoadNormal(tangent);
    Vector3 up = Vector3::Cross(tangent, normal).Normalized();  // out of the road, as a rider's ray looks
    if (up.y < 0) up = up * -1.0f;
    for (const float across : {0.0f, 0.45f * width, -0.45f * width}) {
      const Vector3 ground = centres[i] + normal * across;
      const auto hit = physics.Raycast(ground + up, up * -1.0f, 2);
      ASSERT_TRUE(hit.has_value()) << "vertex " << i << " across " << across;
      ASSERT_LE(Vector3::Distance(hit->point, ground), kRoadMeshTolerance + 2e-3f) << "vertex " << i << " across " << across;
    }
  }
  for (std::size_t row = 1; row < mesh.vertices.size() / 7; ++row) {
    const Vector3 a = (mesh.vertices[7 * (row - 1)] + mesh.vertices[7 * (row - 1) + 6]) * 0.5f;
    const Vector3 b = (mesh.vertices[7 * row] + mesh.vertices[7 * row + 6]) * 0.5f;
    ASSERT_LE(Vector3::Distance(a, b), kRoadMeshCell * 1.001f) << "row " << row;
  }
}

// A road whose object stands away from the origin, turned and scaled: its own mesh collider lays
// the surface under the path, the road's full width across.
TEST_F(RoadMeshTest, AMeshColliderOnThePathsObjectLiesUnderThePath) {
  auto& path = MakePath(WindingRoad());
  path.transform().SetPosition({40, 5, -30});
  path.transform().SetRotation(Quaternion::Euler(0, 60, 0));
  path.transform().SetLocalScale({2, 2, 2});
  const float width = 6;
  const RoadMesh mesh = BuildRoadMesh(path, width);
  path.gameObject().AddComponent<MeshCollider>().SetMesh(mesh.vertices, mesh.indices);
  Physics& physics = Physics::Of(world);
  struct Probe {
    const char* name;
    float across;  // metres from the centre line along the path's normal
    bool hits;
  };
  const Probe probes[] = {{"centre", 0, true}, {"near the right edge", 2.9f, true},
                          {"near the left edge", -2.9f, true}, {"past the edge", 3.2f, false}};
  for (const float time : {0.1f, 0.37f, 0.5f, 0.83f}) {
    for (const Probe& probe : probes) {
      SCOPED_TRACE(::testing::Message() << probe.name << " at " << time);
      const Vector3 ground = path.PointAt(time) + path.NormalAt(time) * probe.across;
      const auto hit = physics.Raycast(ground + Vector3::Up() * 10, Vector3::Down(), 20);
      ASSERT_EQ(hit.has_value(), probe.hits);
      if (hit) {
        EXPECT_THAT(hit->point, IsNear(ground, 0.05f));
      }
    }
  }
}

// A point of a strip's cell at (u across, v along), both 0..1, on the cell's two triangles as
// BuildRoadMesh splits it (left, nextLeft, right | right, nextLeft, nextRight).
Vector3 OnCell(const Vector3& left, const Vector3& right, const Vector3& nextLeft, const Vector3& nextRight, float u,
               float v) {
  if (u + v <= 1) return left + (right - left) * u + (nextLeft - left) * v;
  return nextRight + (nextLeft - nextRight) * (1 - u) + (right - nextRight) * (1 - v);
}

// How far `p` lies off whichever of the cell's two triangles it stands over (infinity over neither).
float OffCell(const Vector3& p, const Vector3& left, const Vector3& right, const Vector3& nextLeft,
              const Vector3& nextRight) {
  float nearest = std::numeric_limits<float>::infinity();
  const Vector3 triangles[2][3] = {{left, nextLeft, right}, {right, nextLeft, nextRight}};
  for (const auto& t : triangles) {
    const Vector3 n = Vector3::Cross(t[1] - t[0], t[2] - t[0]).Normalized();
    const float off = Vector3::Dot(p - t[0], n);
    const Vector3 q = p - n * off;
    bool over = true;  // q on the inner side of every edge, within a millimetre
    for (int e = 0; e < 3; ++e) {
      const Vector3& a = t[e];
      const Vector3& b = t[(e + 1) % 3];
      const Vector3 inward = Vector3::Cross(n, b - a).Normalized();
      over = over && Vector3::Dot(q - a, inward) >= -1e-3f;
    }
    if (over) nearest = std::min(nearest, std::abs(off));
  }
  return nearest;
}

// The drawn surface keeps the collider's rows and edges, and lies within a few centimetres of it
// everywhere between them: over a crest, through a dip and round a bend on a slope (the worst
// case here, a 12 m bend over a 2 m rise, parts them by about 2.4 cm).
TEST_F(RoadMeshTest, OneCellAcrossStaysOnTheColliderSurface) {
  auto& path = MakePath({{0, 0, 0}, {0, 0, 20}, {0, 4, 30}, {0, 0, 40}, {0, -4, 50}, {4, 2, 65}, {12, 0, 80}, {0, 0, 100}});
  const float width = 8;
  const int columns = RoadMeshColumns(width);
  const RoadMesh collider = BuildRoadMesh(path, width);
  const RoadMesh drawn = OneCellAcross(collider, width);
  const std::size_t rows = collider.vertices.size() / (columns + 1);
  ASSERT_EQ(drawn.vertices.size(), rows * 2);
  ASSERT_EQ(drawn.indices.size(), (rows - 1) * 6);
  for (size_t triangle = 0; triangle < drawn.indices.size() / 3; ++triangle)
    ASSERT_GT(TriangleNormal(drawn, triangle).Normalized().y, 0.5f) << "triangle " << triangle << " faces out";
  float farthest = 0;
  for (std::size_t row = 0; row + 1 < rows; ++row) {
    const Vector3* fine = &collider.vertices[row * (columns + 1)];
    const Vector3* coarse = &drawn.vertices[row * 2];
    ASSERT_EQ(coarse[0], fine[0]);
    ASSERT_EQ(coarse[1], fine[columns]);
    for (float u = 0; u <= 1.0001f; u += 1.0f / 24)
      for (float v = 0; v <= 1.0001f; v += 0.25f) {
        const int c = std::min(static_cast<int>(u * columns), columns - 1);
        const float inCell = u * columns - static_cast<float>(c);
        const Vector3 onCollider = OnCell(fine[c], fine[c + 1], fine[c + columns + 1], fine[c + columns + 2], inCell, v);
        farthest = std::max(farthest, OffCell(onCollider, coarse[0], coarse[1], coarse[2], coarse[3]));
      }
  }
  EXPECT_LT(farthest, 0.03f);  // under the 3 cm the game's edge stripes stand over the path
}

TEST_F(RoadMeshTest, OneCellAcrossRefusesAMeshOfAnotherWidth) {
  auto& path = MakePath({{0, 0, 0}, {0, 0, 10}});
  const RoadMesh collider = BuildRoadMesh(path, 6);  // rows of 4 points
  EXPECT_EQ(OneCellAcross(collider, 6).indices.size(), 6u * 5);
  for (const float width : {8.0f, 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()})
    EXPECT_TRUE(OneCellAcross(collider, width).vertices.empty()) << width;  // rows of 5 do not fit 24 points
  EXPECT_TRUE(OneCellAcross({}, 6).indices.empty());
}

TEST_F(RoadMeshTest, CellsAreAtMostTwoMetresAcrossAndTheirCountIsBounded) {
  const struct {
    float width;
    int columns;
  } cases[] = {{0.5f, 1}, {2, 1}, {2.01f, 2}, {6, 3}, {24, 12}, {512, 256}, {1e30f, 256}};
  for (const auto& c : cases) EXPECT_EQ(RoadMeshColumns(c.width), c.columns) << c.width;
}

TEST_F(RoadMeshTest, RejectsAWidthThatIsNotAboveZero) {
  auto& path = MakePath({{0, 0, 0}, {0, 0, 10}});
  for (const float width : {0.0f, -2.0f})
    EXPECT_THROW(BuildRoadMesh(path, width), std::invalid_argument);
}

}  // namespace
}  // namespace engine
