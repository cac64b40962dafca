/*
 * Checks SplinePath, which turns control points given in its object's space into a world-space
 * road, read by time (0 to 1 of the length) or by distance in metres. The tests take a path from
 * MakePath, in some cases move or scale its object, then compare points, directions, rotations and
 * nearest times with values worked out by hand or with another query on the same path. The last
 * tests cover a path without control points, input that is refused and input with repeats.
 */
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/spline/road_frame.h"
#include "tests/engine/math/math_matchers.h"
#include "tests/engine/spline/path_fixture.h"

namespace engine {
namespace {

using ::testing::HasSubstr;
using SplinePathTest = testing_support::PathTest;

// Control points are in the object's space, the three expected points in world space. A turn of 90
// degrees about y takes local +z to world +x, so the local middle (0, 0, 5) of an object at (1, 2,
// 3) is expected at (6, 2, 3).
struct PointsCase {
  const char* name;
  std::vector<Vector3> points;
  Vector3 objectPosition;
  Vector3 objectEuler;  // degrees
  Vector3 atStart, atMiddle, atEnd;
};

TEST_F(SplinePathTest, PointsAtTheStartTheMiddleAndTheEnd) {
  // The uneven three-point line shows that time counts length, not control points: its middle
  // control point is 2 m along, yet time 0.5 is expected at 5 m.
  const PointsCase cases[] = {
      {"straight", {{0, 0, 0}, {0, 0, 10}}, {}, {}, {0, 0, 0}, {0, 0, 5}, {0, 0, 10}},
      {"straight through three points",
       {{0, 0, 0}, {0, 0, 2}, {0, 0, 10}},
       {},
       {},
       {0, 0, 0},
       {0, 0, 5},
       {0, 0, 10}},
      // Symmetric about x = 5, so the middle by length is the middle control point, which the
      // vertex polyline cuts by a few millimetres.
      {"curved", {{0, 0, 0}, {5, 0, 5}, {10, 0, 0}}, {}, {}, {0, 0, 0}, {5, 0, 5}, {10, 0, 0}},
      {"moved and turned by its object",
       {{0, 0, 0}, {0, 0, 10}},
       {1, 2, 3},
       {0, 90, 0},
       {1, 2, 3},
       {6, 2, 3},
       {11, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& path = MakePath(c.points);
    path.transform().SetPositionAndRotation(c.objectPosition, Quaternion::Euler(c.objectEuler));
    EXPECT_THAT(path.PointAt(0), IsNear(c.atStart, 1e-4f));
    EXPECT_THAT(path.PointAt(0.5f), IsNear(c.atMiddle, 1e-2f));
    EXPECT_THAT(path.PointAt(1), IsNear(c.atEnd, 1e-4f));
  }
}

TEST_F(SplinePathTest, LengthIsInWorldMetres) {
  auto& path = MakePath({{0, 0, 0}, {0, 0, 10}});
  EXPECT_FLOAT_EQ(path.length(), 10);
  path.transform().SetLocalScale({2, 2, 2});
  EXPECT_FLOAT_EQ(path.length(), 20);
  // 15 m along the doubled path is 7.5 m in the object's own space.
  EXPECT_THAT(path.PointAtDistance(15), IsNear(Vector3(0, 0, 15), 1e-4f));
}

TEST_F(SplinePathTest, FollowsItsObjectWhenTheObjectMovesAfterAQuery) {
  auto& path = MakePath({{0, 0, 0}, {0, 0, 10}});
  // Querying before the move matters: world positions kept from this call would give wrong answers
  // after it.
  EXPECT_THAT(path.PointAt(1), IsNear(Vector3(0, 0, 10), 1e-4f));
  path.transform().SetPosition({0, 5, 0});
  EXPECT_THAT(path.PointAt(1), IsNear(Vector3(0, 5, 10), 1e-4f));
  EXPECT_NEAR(path.ClosestTime({0, 5, 4}), 0.4f, 1e-5f);
}

TEST_F(SplinePathTest, CurvedPathPassesThroughEveryControlPoint) {
  const auto points = WindingRoad();
  auto& path = MakePath(points);
  for (const Vector3& point : points)
    EXPECT_THAT(path.PointAtDistance(path.ClosestDistance(point)), IsNear(point, 2e-3f));
}

TEST_F(SplinePathTest, StopsAtItsEnds) {
  auto& path = MakePath({{0, 0, 0}, {5, 0, 5}, {10, 0, 0}});
  EXPECT_EQ(path.PointAt(-0.5f), path.PointAt(0));
  EXPECT_EQ(path.PointAt(1.5f), path.PointAt(1));
  // NaN fails every ordered comparison, so clamping with less-than and greater-than tests alone
  // could let it through; the path has to treat it as the start.
  EXPECT_EQ(path.PointAt(std::nanf("")), path.PointAt(0));
  EXPECT_EQ(path.PointAtDistance(-3), path.PointAt(0));
  EXPECT_EQ(path.PointAtDistance(path.length() + 5), path.PointAt(1));
  EXPECT_THAT(path.RotationAt(2), TurnsLike(path.RotationAt(1)));
  EXPECT_THAT(path.RotationAtDistance(-1), TurnsLike(path.RotationAt(0)));
  EXPECT_EQ(path.ClosestTime({-20, 0, -20}), 0);
  EXPECT_EQ(path.ClosestTime({30, 0, -20}), 1);
}

// What a rider's path follower reads each step: the very point and rotation of the two queries,
// inside the path, past its ends and after its object moved.
TEST_F(SplinePathTest, PlacementIsThePointAndTheRotationAtTheSameTime) {
  auto& path = MakePath(WindingRoad());
  for (const Vector3& objectPosition : {Vector3::Zero(), Vector3{3, -2, 40}}) {
    path.transform().SetPosition(objectPosition);
    for (const float time : {-0.5f, 0.0f, 0.123f, 0.5f, 0.99f, 1.0f, 1.5f}) {
      SCOPED_TRACE(time);
      const SplinePath::Placement placement = path.PlacementAt(time);
      EXPECT_TRUE(placement.point.Equals(path.PointAt(time)));
      EXPECT_TRUE(placement.rotation.Equals(path.RotationAt(time)));
    }
  }
}

TEST_F(SplinePathTest, ClosestTimeOfAPointBesideTheRoad) {
  auto& straight = MakePath({{0, 0, 0}, {0, 0, 10}});
  // An offset square to the road drops out: (3, 1, 4) is nearest to (0, 0, 4), which is 0.4 of the
  // 10 m.
  EXPECT_NEAR(straight.ClosestTime({3, 1, 4}), 0.4f, 1e-5f);
  EXPECT_NEAR(straight.ClosestTime({-2, 0, 7.5f}), 0.75f, 1e-5f);

  // Out of order, so each query starts far from its answer. Off a vertex the
  // blended normal leans from the segment's perpendicular by a little, hence the centimetres.
  auto& winding = MakePath(WindingRoad());
  for (const float time : {0.05f, 0.9f, 0.3f, 0.62f, 0.5f, 0.01f, 0.99f}) {
    SCOPED_TRACE(time);
    for (const float side : {1.5f, -1.0f}) {
      const Vector3 beside =
          winding.PointAt(time) + winding.NormalAt(time) * side + Vector3(0, 0.5f, 0);
      // Multiplying by the length turns the error in time into metres, so the limit is 2 cm
      // however long the road is.
      EXPECT_NEAR(winding.ClosestTime(beside) * winding.length(), time * winding.length(), 0.02f);
    }
  }
}

TEST_F(SplinePathTest, ClosestTimeFindsTheNearerOfTwoPassesOfAHairpin) {
  // Out along x = 0, back along x = 6: a point at x = 4 belongs to the way back.
  auto& path =
      MakePath({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {3, 0, 23}, {6, 0, 20}, {6, 0, 10}, {6, 0, 0}});
  // At z = 10 the point at x = 1 is 1 m from the way out and 5 m from the way back; the one at x =
  // 4 is 4 m and 2 m away. The path is roughly 50 m long, so the times lie near 0.2 and 0.8, clear
  // of both limits.
  const float outward = path.ClosestTime({1, 0, 10});
  const float back = path.ClosestTime({4, 0, 10});
  EXPECT_LT(outward, 0.4f);
  EXPECT_GT(back, 0.6f);
  EXPECT_THAT(path.PointAt(back), IsNear(Vector3(6, 0, 10), 1e-2f));
  EXPECT_THAT(path.PointAt(outward), IsNear(Vector3(0, 0, 10), 1e-2f));
}

// The three axes are those of the rotation, in world space. Up is not vertical: it runs level
// across the road, and right points down into it. Towards (0, 6, 8), 10 m away, forward is (0,
// 0.6, 0.8), and right, square to both forward and up, is (0, -0.8, 0.6).
struct FrameCase {
  const char* name;
  Vector3 towards;  // the second control point; the first is the origin
  Vector3 forward, up, right;
};

TEST_F(SplinePathTest, RotationFollowsTheRoadFrame) {
  const FrameCase cases[] = {
      {"north", {0, 0, 10}, {0, 0, 1}, {1, 0, 0}, {0, -1, 0}},
      {"east", {10, 0, 0}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
      {"north and uphill", {0, 6, 8}, {0, 0.6f, 0.8f}, {1, 0, 0}, {0, -0.8f, 0.6f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& path = MakePath({{0, 0, 0}, c.towards});
    const Quaternion rotation = path.RotationAt(0.5f);
    EXPECT_THAT(path.DirectionAt(0.5f), IsNear(c.forward, 1e-5f));
    EXPECT_THAT(path.NormalAt(0.5f), IsNear(c.up, 1e-5f));
    EXPECT_THAT(rotation * Vector3::Forward(), IsNear(c.forward, 1e-5f));
    EXPECT_THAT(rotation * Vector3::Up(), IsNear(c.up, 1e-5f));
    EXPECT_THAT(rotation * Vector3::Right(), IsNear(c.right, 1e-5f));
  }
}

TEST_F(SplinePathTest, OnACurveTheFrameStaysLevelAcrossTheRoadAndPointsIntoIt) {
  auto& path = MakePath(WindingRoad());
  for (float time = 0; time <= 1; time += 0.037f) {
    SCOPED_TRACE(time);
    const Quaternion rotation = path.RotationAt(time);
    const Vector3 across = rotation * Vector3::Up();
    EXPECT_NEAR(across.y, 0, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(across, path.DirectionAt(time)), 0, 1e-5f);
    // Straight down holds while the road is level; a climb tilts this axis, as the uphill row of
    // the frame cases shows.
    EXPECT_THAT(rotation * Vector3::Right(), IsNear(Vector3::Down(), 1e-5f));
    // Seen from above, across is a quarter turn clockwise from the heading: the rider's right.
    EXPECT_NEAR(Vector3::SignedAngle(path.DirectionAt(time), across, Vector3::Up()), 90, 1e-2f);
  }
}

TEST_F(SplinePathTest, DirectionTurnsSmoothlyBetweenVertices) {
  const float spacing = 0.5f;
  auto& path = MakePath(WindingRoad(), spacing);
  const auto& tangents = path.polyline().tangents();
  float vertexTurn = 0;  // the largest turn from one vertex to the next
  for (size_t i = 1; i < tangents.size(); ++i)
    vertexTurn = std::max(vertexTurn, Vector3::Angle(tangents[i - 1], tangents[i]));
  // If the road hardly turned, the limit below would be close to zero and say nothing about
  // smoothness.
  ASSERT_GT(vertexTurn, 0.5f);
  // A heading taken from the segments would turn a vertex's worth at once, in one step.
  const float step = spacing / 10;
  // Ten steps fit between two vertices, so an evenly blended heading turns about 0.1 of a vertex's
  // worth per step; the limit of 0.2 leaves room for that but not for a jump.
  for (float metres = step; metres < path.length(); metres += step) {
    const float turn =
        Vector3::Angle(path.DirectionAtDistance(metres - step), path.DirectionAtDistance(metres));
    ASSERT_LT(turn, vertexTurn * 0.2f) << "at " << metres << " m";
  }
}

TEST_F(SplinePathTest, VerticesAreEvenlySpaced) {
  const float spacing = 0.5f;
  auto& path = MakePath(WindingRoad(), spacing);
  const auto& vertices = path.polyline().vertices();
  ASSERT_GT(vertices.size(), 200u);
  EXPECT_EQ(vertices.front(), WindingRoad().front());
  EXPECT_EQ(vertices.back(), WindingRoad().back());
  // The requested spacing is an upper limit. More than 200 vertices make at least 200 segments, so
  // fitting a whole number of them shortens each by about 1/200 at most, within the 1 per cent
  // allowed here.
  const float first = Vector3::Distance(vertices[0], vertices[1]);
  EXPECT_LE(first, spacing);
  EXPECT_GT(first, spacing * 0.99f);
  for (size_t i = 1; i < vertices.size(); ++i)
    ASSERT_NEAR(Vector3::Distance(vertices[i - 1], vertices[i]), first, first * 1e-3f)
        << "segment " << i;
  EXPECT_NEAR(path.length(), first * static_cast<float>(vertices.size() - 1),
              path.length() * 1e-4f);
}

// Without SetControlPoints the path has no length: its point is the object's position and its
// direction the object's forward, here turned to world +x. The nearest time must come out as 0,
// not as a division by that zero length.
TEST_F(SplinePathTest, WithoutControlPointsItIsThePointOfItsObject) {
  auto& path = world.Create("Road").AddComponent<SplinePath>();
  path.transform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 90, 0));
  EXPECT_EQ(path.length(), 0);
  EXPECT_THAT(path.PointAt(0.5f), IsNear(Vector3(1, 2, 3), 1e-5f));
  EXPECT_THAT(path.DirectionAt(0.5f), IsNear(Vector3::Right(), 1e-5f));
  EXPECT_EQ(path.ClosestTime({5, 5, 5}), 0);
}

// The message is a part of the expected text. Its counts read as distinct points of points given,
// so one point twice is "1 of 2", and the index of a bad control point counts from 0.
struct BadPathCase {
  const char* name;
  std::vector<Vector3> points;
  float spacing;
  const char* message;
};

TEST_F(SplinePathTest, RejectsPathsItCannotBuild) {
  const BadPathCase cases[] = {
      {"no points", {}, 0.5f, "at least two distinct control points, got 0 of 0"},
      {"one point", {{1, 2, 3}}, 0.5f, "at least two distinct control points, got 1 of 1"},
      {"one point twice", {{1, 2, 3}, {1, 2, 3}}, 0.5f, "got 1 of 2"},
      {"not finite", {{0, 0, 0}, {0, std::nanf(""), 1}}, 0.5f, "control point 1 is not finite"},
      {"zero spacing", {{0, 0, 0}, {0, 0, 1}}, 0, "vertex spacing above 0 metres"},
      {"negative spacing", {{0, 0, 0}, {0, 0, 1}}, -1, "vertex spacing above 0 metres"},
  };
  // The same path goes through all the rows, so SetControlPoints must refuse bad input before it
  // changes anything: the 10 m set here have to survive each failure.
  auto& path = MakePath({{0, 0, 0}, {0, 0, 10}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      path.SetControlPoints(c.points, c.spacing);
      ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
      EXPECT_THAT(error.what(), HasSubstr("SplinePath"));
      EXPECT_THAT(error.what(), HasSubstr(c.message));
    }
    EXPECT_FLOAT_EQ(path.length(), 10) << "a rejected build keeps the path it had";
  }
}

TEST_F(SplinePathTest, RepeatedNeighboursCountOnce) {
  // A repeat would make a segment with no length and so no direction. Dropping the repeats here
  // still leaves two distinct points, the fewest a path can be built from.
  auto& path = MakePath({{0, 0, 0}, {0, 0, 0}, {0, 0, 10}, {0, 0, 10}});
  EXPECT_FLOAT_EQ(path.length(), 10);
  EXPECT_THAT(path.PointAt(0.5f), IsNear(Vector3(0, 0, 5), 1e-4f));
}

}  // namespace
}  // namespace engine
