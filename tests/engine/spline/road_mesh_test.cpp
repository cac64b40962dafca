#include <stdexcept>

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

TEST_F(RoadMeshTest, AStraightRoadIsAStripOfItsWidthAndLength) {
  auto& path = MakePath({{0, 0, 0}, {0, 0, 10}}, 0.5f);  // 20 segments
  path.transform().SetPosition({0, 1, 0});
  const RoadMesh mesh = BuildRoadMesh(path, 6);
  ASSERT_EQ(mesh.vertices.size(), 42u);
  ASSERT_EQ(mesh.indices.size(), 3u * 40);
  Vector3 low = mesh.vertices[0], high = mesh.vertices[0];
  for (const Vector3& v : mesh.vertices) {
    low = Vector3::Min(low, v);
    high = Vector3::Max(high, v);
  }
  EXPECT_THAT(low, IsNear(Vector3(-3, 1, 0), 1e-5f));
  EXPECT_THAT(high, IsNear(Vector3(3, 1, 10), 1e-5f));
  for (const int index : mesh.indices) {
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 42);
  }
}

TEST_F(RoadMeshTest, EveryTriangleFacesOutOfTheRoadAndCoversArea) {
  auto& path = MakePath(WindingRoad());
  const RoadMesh mesh = BuildRoadMesh(path, 6);
  ASSERT_EQ(mesh.indices.size(), 6 * (path.polyline().vertices().size() - 1));
  for (size_t triangle = 0; triangle < mesh.indices.size() / 3; ++triangle) {
    const Vector3 normal = TriangleNormal(mesh, triangle);
    ASSERT_GT(normal.Magnitude(), 1e-3f) << "triangle " << triangle << " has no area";
    ASSERT_GT(normal.Normalized().y, 0.99f) << "triangle " << triangle;
  }
}

TEST_F(RoadMeshTest, EdgesLieHalfTheWidthEitherSideOfTheCentreLine) {
  auto& path = MakePath(WindingRoad());
  const float width = 5;
  const RoadMesh mesh = BuildRoadMesh(path, width);
  for (size_t i = 0; i < mesh.vertices.size(); i += 2) {
    const Vector3 left = mesh.vertices[i], right = mesh.vertices[i + 1];
    const Vector3 centre = path.polyline().vertices()[i / 2];
    EXPECT_NEAR(Vector3::Distance(left, centre), width / 2, 1e-4f);
    EXPECT_THAT(right - centre,
                IsNear(RoadNormal(path.polyline().tangents()[i / 2]) * (width / 2), 1e-4f));
  }
}

TEST_F(RoadMeshTest, RejectsAWidthThatIsNotAboveZero) {
  auto& path = MakePath({{0, 0, 0}, {0, 0, 10}});
  for (const float width : {0.0f, -2.0f})
    EXPECT_THROW(BuildRoadMesh(path, width), std::invalid_argument);
}

}  // namespace
}  // namespace engine
