/*
 * Builds each primitive with MeshBuilder and checks the resulting mesh by geometry rather than
 * against stored vertices: closed surface, winding that agrees with the normals, enclosed volume,
 * and exact vertex and index counts. A table of solids is crossed with a table of placements, so
 * each shape is tried moved, turned, stretched and mirrored. The remaining tests cover the facing
 * of flat shapes, raw triangles and refused input. The builder gathers shapes until Take hands the
 * mesh over and empties it, so tests that reuse one builder call Take between shapes.
 */
#include "engine/render/mesh_builder.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/math/mathf.h"
#include "tests/engine/render/mesh_checks.h"

namespace engine {
namespace {

using testing::AreaVectorSum;
using testing::EnclosedVolume;
using testing::MeshFaults;

// The area of a regular polygon of `sides` corners on a circle of `radius`.
float PolygonArea(int sides, float radius) {
  // The polygon is cut into `sides` triangles from its centre, each of area r² sin(2π / sides) /
  // 2. For 8 sides and radius 0.5 that is 0.5 x 8 x 0.25 x 0.7071, about 0.707.
  return 0.5f * static_cast<float>(sides) * radius * radius * std::sin(2 * Mathf::Pi / static_cast<float>(sides));
}

struct Solid {
  const char* name;
  std::function<void(MeshBuilder&, const PrimitivePlacement&)> build;
  float volume;  // unplaced, metres cubed
};

// Round shapes are measured as the polygons they are built from, not as circles, or the volumes
// would miss the tolerance. A frustum holds h / 3 x (A + B + √(AB)), which becomes A x h / 3 for a
// cone. An arch is a share of a full ring: 6 segments over 180 degrees are half of a 12-sided one.
// The backwards arch is half of a 6-sided ring, and its depth of 2 cancels that half.
const Solid kSolids[] = {
    {"box", [](MeshBuilder& b, const PrimitivePlacement& at) { b.Box({1, 2, 3}, at); }, 6},
    {"cylinder", [](MeshBuilder& b, const PrimitivePlacement& at) { b.Cylinder(8, 0.5f, 2, at); }, PolygonArea(8, 0.5f) * 2},
    {"frustum", [](MeshBuilder& b, const PrimitivePlacement& at) { b.Frustum(6, 1, 0.5f, 3, at); },
     3.0f / 3 * (PolygonArea(6, 1) + PolygonArea(6, 0.5f) + std::sqrt(PolygonArea(6, 1) * PolygonArea(6, 0.5f)))},
    {"cone", [](MeshBuilder& b, const PrimitivePlacement& at) { b.Frustum(5, 1, 0, 2, at); }, PolygonArea(5, 1) * 2 / 3},
    {"upside-down cone", [](MeshBuilder& b, const PrimitivePlacement& at) { b.Frustum(4, 0, 1, 3, at); }, PolygonArea(4, 1)},
    {"wedge", [](MeshBuilder& b, const PrimitivePlacement& at) { b.Wedge({2, 1, 4}, at); }, 4},
    {"ring", [](MeshBuilder& b, const PrimitivePlacement& at) { b.Arch(12, 1, 1.5f, 0.5f, 0, 360, at); },
     (PolygonArea(12, 1.5f) - PolygonArea(12, 1)) * 0.5f},
    {"half arch", [](MeshBuilder& b, const PrimitivePlacement& at) { b.Arch(6, 1, 2, 1, 0, 180, at); },
     (PolygonArea(12, 2) - PolygonArea(12, 1)) / 2},
    {"arch drawn backwards", [](MeshBuilder& b, const PrimitivePlacement& at) { b.Arch(3, 0.5f, 1, 2, 90, -90, at); },
     (PolygonArea(6, 1) - PolygonArea(6, 0.5f))},
    {"solid disc arch", [](MeshBuilder& b, const PrimitivePlacement& at) { b.Arch(4, 0, 1, 1, 0, 90, at); }, PolygonArea(16, 1) / 4},
};

struct Placing {
  const char* name;
  PrimitivePlacement at;
  // The size of the product of the three scale factors, without its sign: 3 x 0.5 x 2 = 3, and -1
  // x 2 x 1 gives 2. Moving and turning leave the volume alone.
  float volumeScale;
};

// Uneven scale tilts normals differently from positions, and a mirroring scale reverses the
// winding, so these two placings need more from the builder than transforming the corners.
const Placing kPlacings[] = {
    {"as built", {}, 1},
    {"moved and turned", {{10, -3, 250}, {30, 45, 60}, {1, 1, 1}}, 1},
    {"stretched unevenly", {{0, 1, 0}, {0, 0, 90}, {3, 0.5f, 2}}, 3},
    {"mirrored", {{-2, 0, 0}, {10, 0, 0}, {-1, 2, 1}}, 2},
};

TEST(MeshBuilder, EverySolidIsClosedWoundWithItsNormalsAndEnclosesItsVolumeHoweverPlaced) {
  for (const Solid& solid : kSolids)
    for (const Placing& placing : kPlacings) {
      MeshBuilder builder;
      solid.build(builder, placing.at);
      const MeshData& mesh = builder.mesh();
      const std::string where = std::string(solid.name) + ", " + placing.name;
      // An empty mesh would have a zero area sum too, so it is ruled out first.
      ASSERT_FALSE(mesh.indices.empty()) << where;
      EXPECT_EQ(MeshFaults(mesh), "") << where;
      // On a closed surface the faces' area vectors cancel out; a missing face would leave its own
      // behind.
      EXPECT_LT(AreaVectorSum(mesh).Magnitude(), 1e-3f) << where;
      EXPECT_NEAR(EnclosedVolume(mesh), solid.volume * placing.volumeScale, 1e-3f * solid.volume * placing.volumeScale)
          << where;
    }
}

TEST(MeshBuilder, ABoxHasFourVerticesAndTwoTrianglesOnEachOfItsSixFaces) {
  MeshBuilder builder;
  builder.Box({2, 2, 2});
  const MeshData& mesh = builder.mesh();
  EXPECT_EQ(mesh.positions.size(), 24u);
  EXPECT_EQ(mesh.indices.size(), 36u);
  for (const Vector3 axis : {Vector3::Right(), Vector3::Left(), Vector3::Up(), Vector3::Down(), Vector3::Forward(),
                             Vector3::Back()}) {
    int on = 0;
    for (std::size_t i = 0; i < mesh.positions.size(); ++i)
      if (mesh.normals[i] == axis) {
        ++on;
        // The box is 2 wide and centred on the origin, so each face lies 1 along its axis.
        EXPECT_FLOAT_EQ(Vector3::Dot(mesh.positions[i], axis), 1);  // on that face
      }
    EXPECT_EQ(on, 4);
  }
}

TEST(MeshBuilder, ACylindersSidesFaceAwayFromItsAxisAndItsCapsUpAndDown) {
  MeshBuilder builder;
  builder.Cylinder(10, 0.4f, 1.2f);
  const MeshData& mesh = builder.mesh();
  // Each of the 10 sides has its own 4 vertices and each cap its own 10, as their normals differ.
  EXPECT_EQ(mesh.positions.size(), 10u * 4 + 2 * 10);
  // A side takes 2 triangles. A cap of 10 corners without a centre vertex takes 10 - 2 = 8, which
  // makes 36 triangles and 108 indices in all.
  EXPECT_EQ(mesh.indices.size(), (10u * 2 + 2 * 8) * 3);
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const Vector3& p = mesh.positions[i];
    const Vector3& n = mesh.normals[i];
    // Cap normals point straight up or down and side normals lie level, so 0.5 tells them apart.
    // Multiplying by n.y gives half the height, 0.6, on both caps.
    if (std::abs(n.y) > 0.5f)
      EXPECT_FLOAT_EQ(p.y * n.y, 0.6f) << i;  // a cap's corner, on its own cap
    else
      EXPECT_GT(Vector3::Dot(n, Vector3{p.x, 0, p.z}), 0) << i;
  }
}

TEST(MeshBuilder, AQuadAndAPolygonFaceTheWayAskedWhicheverWayTheirCornersRun) {
  MeshBuilder builder;
  builder.Quad(2, 4, {{0, 1, 0}, {-90, 0, 0}, {1, 1, 1}});  // turned to face back (-z)
  EXPECT_EQ(builder.mesh().positions.size(), 4u);
  EXPECT_EQ(builder.mesh().indices.size(), 6u);
  EXPECT_EQ(builder.mesh().normals[0], Vector3::Back());
  // Drops the quad, so the counts below are the polygon's alone.
  builder.Take();
  // The corners run the same way for both fronts, so for one of them the winding must be reversed
  // to face as asked.
  for (const Vector3& front : {Vector3::Up(), Vector3::Down()}) {
    builder.Polygon({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0.5f, 0, 1.5f}, {0, 0, 1}}, front);
    const MeshData mesh = builder.Take();
    EXPECT_EQ(MeshFaults(mesh), "");
    EXPECT_EQ(mesh.normals.back(), front);
    // Five corners make 5 - 2 = 3 triangles.
    EXPECT_EQ(mesh.indices.size(), 9u);
  }
  EXPECT_THROW(builder.Polygon({{0, 0, 0}, {1, 0, 0}}, Vector3::Up()), std::invalid_argument);
}

TEST(MeshBuilder, TrianglesKeepTheirCornersAndWindingEachWithItsOwnNormal) {
  // Two triangles of a strip facing up, as a road collider has them, one corner shared.
  const std::vector<Vector3> positions{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {1, 0.5f, 1}};
  // Corners 1 and 2 serve both triangles. Flat shading gives each triangle its own copies, so 4
  // positions become 6 vertices.
  const std::vector<std::int32_t> indices{0, 1, 2, 2, 1, 3};
  MeshBuilder builder;
  builder.Triangles(positions, indices);
  const MeshData& mesh = builder.mesh();
  ASSERT_EQ(mesh.positions.size(), 6u);
  EXPECT_EQ(MeshFaults(mesh), "");
  for (std::size_t i = 0; i < indices.size(); ++i) {
    // Compared through the mesh's own indices, so the vertices may be renumbered but each
    // triangle's corners must come in the same order, which keeps its winding.
    EXPECT_EQ(mesh.positions[mesh.indices[i]], positions[indices[i]]) << i;
    EXPECT_GT(mesh.normals[i].y, 0) << i;
  }
  EXPECT_EQ(mesh.normals[0], Vector3::Up());
  EXPECT_FALSE(mesh.normals[3] == Vector3::Up());  // the second one tilts: flat-shaded apart

  // A triangle with no area has no normal to draw with: it is left out.
  builder.Take();
  // The three points lie on one line, so the cross product of the edges is zero.
  builder.Triangles({{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}, {0, 1, 2});
  EXPECT_TRUE(builder.mesh().positions.empty());
}

TEST(MeshBuilder, TrianglesRefuseIndicesOutsideTheirPositionsAndBrokenTriangles) {
  MeshBuilder builder;
  const std::vector<Vector3> positions{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
  // Index 3 is one past the last of the three positions; below, a negative index and a count that
  // isn't a multiple of 3 are refused as well.
  EXPECT_THROW(builder.Triangles(positions, {0, 1, 3}), std::invalid_argument);
  EXPECT_THROW(builder.Triangles(positions, {0, 1, -1}), std::invalid_argument);
  EXPECT_THROW(builder.Triangles(positions, {0, 1}), std::invalid_argument);
  EXPECT_TRUE(builder.mesh().positions.empty());  // nothing half-added
}

TEST(MeshBuilder, ShapesAddUpInOneMeshAndTakeStartsAfresh) {
  MeshBuilder builder;
  builder.Box({1, 1, 1}).Box({1, 1, 1}, {{3, 0, 0}});
  MeshData both = builder.Take();
  EXPECT_EQ(both.positions.size(), 48u);
  // Each box has 24 vertices, so the second one's indices run from 24 to 47.
  EXPECT_EQ(both.indices.back(), 47u);  // the second box's indices point at its own vertices
  EXPECT_EQ(MeshFaults(both), "");
  EXPECT_TRUE(builder.mesh().positions.empty());
  EXPECT_TRUE(builder.mesh().indices.empty());
}

}  // namespace
}  // namespace engine
