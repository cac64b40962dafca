/*
 * Checks the 2D, 3D and 4D vector types with small cases whose answers can be worked out by hand.
 * Results that float can represent are compared with the exact Equals; those that go through roots
 * or trigonometry are compared within a tolerance. The 3D type gets the closest look, above all
 * its interpolation, where clamping, zero vectors and opposite directions each need their own
 * handling.
 */
#include <cmath>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"
#include "math_matchers.h"

namespace engine {
namespace {

constexpr float kHalfSqrt2 = 0.70710678f;

// Up x forward has x = 1 * 1 - 0 * 0 = 1, which is right. Swapping the operands turns the result
// round, so the order matters wherever a normal or a side axis is built this way.
TEST(Vector3Basics, CrossFollowsTheLeftHandedAxes) {
  EXPECT_TRUE(Vector3::Cross(Vector3::Up(), Vector3::Forward()).Equals(Vector3::Right()));
  EXPECT_TRUE(Vector3::Cross(Vector3::Forward(), Vector3::Up()).Equals(Vector3::Left()));
  EXPECT_TRUE(Vector3::Cross(Vector3::Right(), Vector3::Up()).Equals(Vector3::Forward()));
  EXPECT_TRUE(Vector3::Cross(Vector3::Forward(), Vector3::Right()).Equals(Vector3::Up()));
}

// The limit of == lies between a difference of 1e-6 and one of 1e-4 here. Near 1 a float can still
// hold 1 + 1e-6, so Equals sees the difference.
TEST(Vector3Basics, EqualityAllowsRoundOffButEqualsIsExact) {
  const Vector3 nudged(1 + 1e-6f, 0, 0);
  EXPECT_EQ(nudged, Vector3::Right());
  EXPECT_FALSE(nudged.Equals(Vector3::Right()));
  EXPECT_NE(Vector3(1 + 1e-4f, 0, 0), Vector3::Right());
}

// Vectors as short as 1e-6 become exactly zero, so callers must be ready for a result that is not
// of unit length.
TEST(Vector3Basics, NormalizedKeepsDirectionAndGivesZeroForTinyVectors) {
  EXPECT_EQ(Vector3(3, 0, 4).Normalized(), Vector3(0.6f, 0, 0.8f));
  EXPECT_TRUE(Vector3(1e-6f, 0, 0).Normalized().Equals(Vector3::Zero()));
  Vector3 v(0, -5, 0);
  v.Normalize();
  EXPECT_EQ(v, Vector3::Down());
  EXPECT_FLOAT_EQ(Vector3(2, 3, 6).Magnitude(), 7);
}

// Min and Max choose for each component separately, so the result can be neither input: -4 comes
// from b and -2 from a.
TEST(Vector3Basics, ComponentWiseHelpers) {
  const Vector3 a(1, -2, 3), b(-4, 5, 0.5f);
  EXPECT_TRUE(Vector3::Min(a, b).Equals({-4, -2, 0.5f}));
  EXPECT_TRUE(Vector3::Max(a, b).Equals({1, 5, 3}));
  EXPECT_TRUE(Vector3::Scale(a, b).Equals({-4, -10, 1.5f}));
  EXPECT_FLOAT_EQ(Vector3::Distance(a, Vector3(1, 2, 0)), 5);
}

// Length does not count, and a zero vector gives 0. For {1, 1, 1} and its opposite, round-off
// could push the cosine just past -1, where an arc cosine gives NaN.
TEST(Vector3Angles, AngleIsUnsignedDegrees) {
  struct Case {
    Vector3 from, to;
    float degrees;
  };
  const std::vector<Case> cases = {
      {Vector3::Right(), Vector3::Up(), 90}, {Vector3::Right(), Vector3::Left(), 180},
      {Vector3::Right(), {1, 1, 0}, 45},     {Vector3::Forward(), Vector3::Forward() * 3, 0},
      {{1, 1, 1}, {-1, -1, -1}, 180},        {Vector3::Zero(), Vector3::Up(), 0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, 0.02f) << testing::PrintToString(c.to);
}

// The sign tells whether from x to points along the axis or against it. Forward x right is up, so
// the angle is +90 about up and -90 about down.
TEST(Vector3Angles, SignedAngleIsPositiveForTurnsAboutTheAxis) {
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Up()), 90, 1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Right(), Vector3::Forward(), Vector3::Up()), -90,
              1e-4f);
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::Forward(), Vector3::Right(), Vector3::Down()), -90,
              1e-4f);
}

TEST(Vector3Interpolation, SlerpTurnsDirectionAndScalesLengthSeparately) {
  const Vector3 halfway = Vector3::Slerp({1, 0, 0}, {0, 0, 2}, 0.5f);
  EXPECT_NEAR(halfway.Magnitude(), 1.5f, 1e-5f);
  EXPECT_NEAR(Vector3::Angle(halfway, Vector3::Right()), 45, 0.02f);
  EXPECT_THAT(halfway, IsNear(Vector3(1.5f * kHalfSqrt2, 0, 1.5f * kHalfSqrt2), 1e-5f));
  // A quarter of the way: a quarter of the angle, a quarter of the length change.
  EXPECT_THAT(Vector3::Slerp({1, 0, 0}, {0, 0, 2}, 0.25f),
              IsNear(Vector3(std::cos(0.3926991f), 0, std::sin(0.3926991f)) * 1.25f, 1e-5f));
}

TEST(Vector3Interpolation, SlerpEndsAndClamping) {
  const Vector3 a(2, 0, 0), b(0, 3, 0);
  EXPECT_THAT(Vector3::Slerp(a, b, 0), IsNear(a, 1e-6f));
  EXPECT_THAT(Vector3::Slerp(a, b, 1), IsNear(b, 1e-5f));
  EXPECT_THAT(Vector3::Slerp(a, b, 2), IsNear(b, 1e-5f));
  // Unclamped, twice a quarter turn is a half turn.
  EXPECT_THAT(Vector3::SlerpUnclamped(Vector3::Right(), Vector3::Forward(), 2),
              IsNear(Vector3::Left(), 1e-5f));
}

TEST(Vector3Interpolation, SlerpDegenerateCases) {
  // Opposite directions: any half turn will do, but it must be a turn, not a pass through zero.
  const Vector3 opposite = Vector3::Slerp(Vector3::Right(), Vector3::Left() * 3, 0.5f);
  // The length is halfway between 1 and 3. A plain lerp would give {-1, 0, 0}, still on the x
  // axis, so x near 0 shows that a real quarter turn was made.
  EXPECT_NEAR(opposite.Magnitude(), 2, 1e-5f);
  EXPECT_NEAR(opposite.x, 0, 1e-5f);
  // Same direction: only the length changes.
  EXPECT_THAT(Vector3::Slerp({1, 0, 0}, {3, 0, 0}, 0.5f), IsNear(Vector3(2, 0, 0), 1e-6f));
  // From zero there is no direction to turn: a plain lerp.
  EXPECT_THAT(Vector3::Slerp(Vector3::Zero(), {0, 0, 2}, 0.5f), IsNear(Vector3(0, 0, 1), 1e-6f));
}

TEST(Vector3Interpolation, LerpClampsAndLerpUnclampedExtrapolates) {
  const Vector3 a(0, 0, 0), b(2, 4, -6);
  EXPECT_TRUE(Vector3::Lerp(a, b, 0.5f).Equals({1, 2, -3}));
  EXPECT_TRUE(Vector3::Lerp(a, b, 3).Equals(b));
  EXPECT_TRUE(Vector3::LerpUnclamped(a, b, -0.5f).Equals({-1, -2, 3}));
}

TEST(Vector3Interpolation, MoveTowardsStepsAlongTheLineWithoutOvershooting) {
  struct Case {
    Vector3 current, target;
    float maxDistanceDelta;
    Vector3 expected;
  };
  // The 3-4-5 case moves 2.5 of 5, so half of each component. With current already at the target
  // the distance is zero, and there must be no division by it.
  const std::vector<Case> cases = {
      {{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},   {{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
      {{0, 0, 0}, {10, 0, 0}, 20, {10, 0, 0}}, {{1, 1, 1}, {1, 1, 1}, 1, {1, 1, 1}},
      {{0, 0, 0}, {10, 0, 0}, -1, {-1, 0, 0}},  // a negative step backs away
  };
  for (const auto& c : cases)
    EXPECT_THAT(Vector3::MoveTowards(c.current, c.target, c.maxDistanceDelta),
                IsNear(c.expected, 1e-6f))
        << "by " << c.maxDistanceDelta;
}

TEST(Vector3Interpolation, SmoothDampReachesTheTargetWithoutOvershoot) {
  const Vector3 target(3, 0, -4);
  // The velocity is passed by reference and carried from one step to the next; resetting it each
  // time would lose the motion built up so far. 250 steps of 0.02 s make 5 s for a smooth time of
  // 1 s.
  Vector3 position, velocity;
  for (int step = 0; step < 250; ++step) {
    position = Vector3::SmoothDamp(position, target, velocity, 1, 0.02f);
    // The motion starts at the origin, so the target also gives the direction of travel. A
    // positive dot product means the position has gone past it.
    ASSERT_LE(Vector3::Dot(position - target, target), 1e-4f) << "overshot at step " << step;
  }
  EXPECT_THAT(position, IsNear(target, 0.01f));
}

// The length of the axis or plane normal drops out in Project and ProjectOnPlane, and projecting
// onto zero gives zero. Clamping {3, 4, 0} to 2 scales by 2 / 5; a vector already within the limit
// comes back unchanged.
TEST(Vector3Projection, ProjectReflectAndClamp) {
  EXPECT_THAT(Vector3::Project({1, 1, 0}, Vector3::Right() * 5), IsNear(Vector3(1, 0, 0), 1e-6f));
  EXPECT_TRUE(Vector3::Project({1, 1, 0}, Vector3::Zero()).Equals(Vector3::Zero()));
  EXPECT_THAT(Vector3::ProjectOnPlane({1, 1, 0}, Vector3::Up() * 2),
              IsNear(Vector3(1, 0, 0), 1e-6f));
  EXPECT_THAT(Vector3::Reflect({1, -1, 0}, Vector3::Up()), IsNear(Vector3(1, 1, 0), 1e-6f));
  EXPECT_THAT(Vector3::ClampMagnitude({3, 4, 0}, 2), IsNear(Vector3(1.2f, 1.6f, 0), 1e-6f));
  EXPECT_TRUE(Vector3::ClampMagnitude({3, 4, 0}, 10).Equals({3, 4, 0}));
}

// Perpendicular turns the same way as a positive angle, a quarter turn counter-clockwise.
TEST(Vector2, SignedAngleIsPositiveCounterClockwise) {
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90, 1e-4f);
  EXPECT_NEAR(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90, 1e-4f);
  EXPECT_NEAR(Vector2::Angle(Vector2::Right(), {-1, 1}), 135, 0.02f);
  EXPECT_TRUE(Vector2::Perpendicular(Vector2::Right()).Equals(Vector2::Up()));
}

// {6, 8} has length 10, so clamping to 5 halves it.
TEST(Vector2, InterpolationAndClamping) {
  EXPECT_THAT(Vector2::MoveTowards({0, 0}, {0, 10}, 4), IsNear(Vector2(0, 4), 1e-6f));
  EXPECT_THAT(Vector2::ClampMagnitude({6, 8}, 5), IsNear(Vector2(3, 4), 1e-6f));
  EXPECT_THAT(Vector2::Reflect({1, -2}, Vector2::Up()), IsNear(Vector2(1, 2), 1e-6f));
  EXPECT_TRUE(Vector2::Lerp({0, 0}, {4, 2}, 0.25f).Equals({1, 0.5f}));
  EXPECT_TRUE(Vector2(1e-7f, 0).Normalized().Equals(Vector2::Zero()));
}

// The w component counts like the others in Dot, in the length and in MoveTowards: the dot product
// is 1 + 2 + 3 + 1 = 7, and {0, 3, 0, 4} is 5 away, so a step of 2.5 goes halfway.
TEST(Vector4, HomogeneousHelpers) {
  const Vector4 point(Vector3(1, 2, 3), 1);
  EXPECT_TRUE(point.XYZ().Equals({1, 2, 3}));
  EXPECT_FLOAT_EQ(Vector4::Dot(point, {1, 1, 1, 1}), 7);
  EXPECT_THAT(Vector4(0, 0, 0, 2).Normalized(), IsNear(Vector4(0, 0, 0, 1), 1e-6f));
  EXPECT_THAT(Vector4::MoveTowards(Vector4::Zero(), {0, 3, 0, 4}, 2.5f),
              IsNear(Vector4(0, 1.5f, 0, 2), 1e-6f));
  EXPECT_TRUE(Vector4::Lerp(Vector4::Zero(), Vector4::One(), 2).Equals(Vector4::One()));
}

// Going up to 3D sets z to 0 unless it is given.
TEST(VectorConversions, DropAndAddComponentsExplicitly) {
  EXPECT_TRUE(Vector3(Vector2(1, 2)).Equals({1, 2, 0}));
  EXPECT_TRUE(Vector3(Vector2(1, 2), 5).Equals({1, 2, 5}));
  EXPECT_TRUE(Vector3(1, 2, 3).XY().Equals({1, 2}));
}

}  // namespace
}  // namespace engine
