/*
 * Pins the conventions of Quaternion by example: angles in degrees, Euler turns taken z, then x,
 * then y, and the right operand of a product applied first. Many checks turn a known direction and
 * compare where it lands; others compare two whole rotations with TurnsLike, which takes q and -q
 * as the same turn. The conversion back to Euler angles is checked against tables and by
 * rebuilding the rotation from the angles it gives. The tests share constants and one helper but
 * no changing state, so their order does not matter.
 */
#include <initializer_list>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "math_matchers.h"

namespace engine {
namespace {

const Vector3 kRight = Vector3::Right(), kLeft = Vector3::Left(), kUp = Vector3::Up(),
              kDown = Vector3::Down(), kForward = Vector3::Forward(), kBack = Vector3::Back();
// Each component of a unit vector at 45 degrees between two axes, as {1, 0, 1} becomes once
// normalized.
constexpr float kHalfSqrt2 = 0.70710678f;

// Flipping all four components leaves the turn unchanged, because the sign cancels when a vector
// is rotated. The tests use it to tell "same rotation" from "same numbers".
Quaternion Negated(const Quaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }

// The euler field holds degrees about x, y and z; expected is where the rotation takes input.
struct TurnCase {
  Vector3 euler, input, expected;
};

// Worked by hand: turn z first, then x, then y. Each multi-axis case gives a different answer
// in any other order.
TEST(QuaternionEuler, TurnsZThenXThenY) {
  const std::vector<TurnCase> cases = {
      {{0, 0, 90}, kRight, kUp},       {{0, 90, 0}, kForward, kRight},
      {{90, 0, 0}, kForward, kDown},   {{0, 0, 0}, kForward, kForward},
      {{90, 90, 0}, kForward, kDown},   // x: forward -> down; y leaves down alone
      {{0, 90, 90}, kRight, kUp},       // z: right -> up; y leaves up alone
      {{90, 0, 90}, kRight, kForward},  // z: right -> up; x: up -> forward
      {{90, 90, 90}, kRight, kRight},   // up, then forward, then right
      {{90, 90, 90}, kUp, kForward},    // z: up -> left; x keeps left; y: left -> forward
      {{-90, 0, 0}, kForward, kUp},    {{0, 180, 0}, kRight, kLeft},
  };
  for (const auto& c : cases)
    EXPECT_THAT(Quaternion::Euler(c.euler) * c.input, IsNear(c.expected, 1e-6f))
        << "Euler" << testing::PrintToString(c.euler) << " * " << testing::PrintToString(c.input);
}

// All three angles are different and none is zero, so a product in another order would not match.
// The y turn stands leftmost because it is applied last.
TEST(QuaternionEuler, EqualsTheProductOfItsThreeTurns) {
  const Quaternion combined = Quaternion::Euler(30, 40, 50);
  const Quaternion product =
      Quaternion::Euler(0, 40, 0) * Quaternion::Euler(30, 0, 0) * Quaternion::Euler(0, 0, 50);
  EXPECT_THAT(combined, TurnsLike(product));
}

TEST(QuaternionProduct, AppliesTheRightOperandFirst) {
  const Quaternion yaw = Quaternion::Euler(0, 90, 0), pitch = Quaternion::Euler(90, 0, 0);
  EXPECT_THAT((yaw * pitch) * kForward, IsNear(kDown, 1e-6f));   // pitch: down; yaw keeps it
  EXPECT_THAT((pitch * yaw) * kForward, IsNear(kRight, 1e-6f));  // yaw: right; pitch keeps it
  // A vector off every axis, so no component is spared by either turn. Its length is about 2.8,
  // and the tolerance below is looser than for the unit axes.
  const Vector3 v(0.3f, -1.2f, 2.5f);
  EXPECT_THAT((yaw * pitch) * v, IsNear(yaw * (pitch * v), 1e-5f));
}

// The angles that come back need not be the ones that went in, so two things are checked: the
// reported form, and that this form still describes the same rotation.
TEST(QuaternionEulerAngles, ReturnsAnglesInZeroTo360) {
  struct Case {
    Vector3 euler, expected;
  };
  // Traced: 400 wraps to 40 and -10 to 350. With x at 90, {90, 30, 20} folds z into y as 30 - 20 =
  // 10; with x at -90, {-90, 0, 45} gives 0 + 45 = 45 and x reads 270.
  const std::vector<Case> cases = {
      {{10, 20, 30}, {10, 20, 30}},
      {{-90, 0, 0}, {270, 0, 0}},
      {{0, -45, 0}, {0, 315, 0}},
      {{30, 400, -10}, {30, 40, 350}},
      {{0, 0, 0}, {0, 0, 0}},
      // x stays within -90..90: a half turn about x is a half turn about y and z.
      {{180, 0, 0}, {0, 180, 180}},
      // At x = +-90 only y - z (or y + z) counts and z is reported as 0.
      {{90, 30, 0}, {90, 30, 0}},
      {{90, 30, 20}, {90, 10, 0}},
      {{-90, 0, 45}, {270, 45, 0}},
  };
  for (const auto& c : cases) {
    const Vector3 angles = Quaternion::Euler(c.euler).EulerAngles();
    EXPECT_THAT(angles, AnglesNear(c.expected)) << "Euler" << testing::PrintToString(c.euler);
    EXPECT_THAT(Quaternion::Euler(angles), TurnsLike(Quaternion::Euler(c.euler)));
  }
  // Compared with Vector3's own == instead of AnglesNear, so 270, 0, 0 has to come back almost
  // exactly, even though x = -90 is a lock position.
  EXPECT_EQ(Quaternion::Euler(-90, 0, 0).EulerAngles(), Vector3(270, 0, 0));
}

// Covers 11 x 8 x 6 = 528 rotations. Many have x beyond 90 either way, where the angles must come
// back in another form, so the turns are compared and not the angles.
TEST(QuaternionEulerAngles, RoundTripOverAGridOfAngles) {
  for (float x = -175; x <= 180; x += 35)
    for (float y = -170; y <= 180; y += 50)
      for (float z = -160; z <= 180; z += 65) {
        const Quaternion q = Quaternion::Euler(x, y, z);
        const Vector3 angles = q.EulerAngles();
        for (const float angle : {angles.x, angles.y, angles.z}) {
          ASSERT_GE(angle, 0);
          // The upper end is excluded. A tiny negative angle such as -1e-6 plus 360 rounds to
          // exactly 360 in float, so wrapping by a plain addition would fail here.
          ASSERT_LT(angle, 360);
        }
        // ASSERT ends the test at the first bad rotation, so a broken conversion does not print
        // hundreds of failures.
        ASSERT_THAT(Quaternion::Euler(angles), TurnsLike(q)) << x << ", " << y << ", " << z;
      }
}

// The x values close in on 90 from below, hit it, and do the same near -90 (270.0005 is -89.9995).
// Near the lock y and z can trade off against each other, so just the rebuilt turn is compared.
TEST(QuaternionEulerAngles, RoundTripNextToTheLockAtX90) {
  // y and z come from entries of size cos x here, where float round-off is largest.
  for (const float x : {89.9f, 89.999f, 89.99999f, 90.0f, -89.999f, 270.0005f})
    for (float y = -180; y < 180; y += 23)
      for (float z = -180; z < 180; z += 29) {
        const Quaternion q = Quaternion::Euler(x, y, z);
        ASSERT_THAT(Quaternion::Euler(q.EulerAngles()), TurnsLike(q))
            << x << ", " << y << ", " << z;
      }
}

TEST(QuaternionEulerAngles, IgnoresTheQuaternionsLength) {
  const Quaternion q = Quaternion::Euler(20, 50, 70);
  // Twice the length makes each product of two components four times as large. A formula that
  // assumed unit length would see sin 20 = 0.342 as 1.37, outside the range of an arc sine.
  const Quaternion doubled{q.x * 2, q.y * 2, q.z * 2, q.w * 2};
  EXPECT_THAT(doubled.EulerAngles(), AnglesNear(Vector3(20, 50, 70)));
}

// The axis may have any length but zero: kUp * 5 turns just as kUp does. A positive turn about
// forward takes right to up, so -90 takes up to right. A zero axis names no turn and gives
// identity whatever the angle.
TEST(QuaternionAxes, AngleAxisTurnsAboutTheGivenAxis) {
  EXPECT_THAT(Quaternion::AngleAxis(90, kUp), TurnsLike(Quaternion::Euler(0, 90, 0)));
  EXPECT_THAT(Quaternion::AngleAxis(90, kUp * 5), TurnsLike(Quaternion::Euler(0, 90, 0)));
  EXPECT_THAT(Quaternion::AngleAxis(-90, kForward) * kUp, IsNear(kRight, 1e-6f));
  EXPECT_TRUE(Quaternion::AngleAxis(30, Vector3::Zero()).Equals(Quaternion::Identity()));
}

// Checking where all three axes go fixes the whole rotation, roll included; checking forward alone
// would let any twist about it pass.
TEST(QuaternionAxes, LookRotationPointsForwardAndKeepsUpInThePlane) {
  struct Case {
    Vector3 forward, up;
    Vector3 right, upAxis, forwardAxis;  // where the rotation takes Right, Up and Forward
  };
  // For {0, 1, 1} with forward along z, the part along forward is dropped, leaving {0, 1, 0}. For
  // forward {1, 0, 1}, right is up x forward = {1, 0, -1}, scaled to unit length.
  const std::vector<Case> cases = {
      {kForward, kUp, kRight, kUp, kForward},
      {kRight, kUp, kBack, kUp, kRight},
      {kBack, kUp, kLeft, kUp, kBack},
      {kUp, kBack, kRight, kBack, kUp},
      {kDown, kForward, kRight, kForward, kDown},
      {kForward * 5, {0, 1, 1}, kRight, kUp, kForward},  // up need not be perpendicular
      {{1, 0, 1}, kUp, {kHalfSqrt2, 0, -kHalfSqrt2}, kUp, {kHalfSqrt2, 0, kHalfSqrt2}},
  };
  for (const auto& c : cases) {
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    const std::string name = testing::PrintToString(c.forward) + " " + testing::PrintToString(c.up);
    EXPECT_THAT(q * kRight, IsNear(c.right, 1e-6f)) << name;
    EXPECT_THAT(q * kUp, IsNear(c.upAxis, 1e-6f)) << name;
    EXPECT_THAT(q * kForward, IsNear(c.forwardAxis, 1e-6f)) << name;
  }
  // Without a second argument world up is used, so looking right is a plain 90 degree yaw.
  EXPECT_THAT(Quaternion::LookRotation(kRight), TurnsLike(Quaternion::Euler(0, 90, 0)));
}

// With a zero forward there is nothing to look along, so up is ignored and identity results. With
// up parallel or opposite to forward their cross product is zero and gives no right axis; the roll
// is then left open and the test checks forward alone.
TEST(QuaternionAxes, LookRotationDegenerateInputs) {
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero()).Equals(Quaternion::Identity()));
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero(), kRight).Equals(Quaternion::Identity()));
  // Up parallel to forward: still looks along forward.
  EXPECT_THAT(Quaternion::LookRotation(kUp) * kForward, IsNear(kUp, 1e-6f));
  EXPECT_THAT(Quaternion::LookRotation(kDown * 2, kUp) * kForward, IsNear(kDown, 1e-6f));
}

// Many rotations take one direction to another, differing by a twist about the target. Checking
// the angle as well as the landing point rules out all but the shortest.
TEST(QuaternionAxes, FromToRotationIsTheLeastTurn) {
  struct Case {
    Vector3 from, to;
    float degrees;
  };
  // Lengths do not matter, as kUp * 3 to kUp is no turn at all. For opposite directions any
  // perpendicular axis will do, and the checks accept each of them. The last pair is about 72.9
  // degrees apart.
  const std::vector<Case> cases = {
      {kRight, kUp, 90},
      {kForward, {1, 0, 1}, 45},
      {kForward, kBack, 180},
      {kUp * 3, kUp, 0},
      {{1, 2, 3}, {-3, 0.5f, 2}, Vector3::Angle({1, 2, 3}, {-3, 0.5f, 2})},
  };
  for (const auto& c : cases) {
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    // Both sides are normalized because a rotation keeps length, while from and to may differ in
    // theirs.
    EXPECT_THAT(q * c.from.Normalized(), IsNear(c.to.Normalized(), 1e-5f))
        << testing::PrintToString(c.from) << " -> " << testing::PrintToString(c.to);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), q), c.degrees, 0.2f);
  }
  EXPECT_TRUE(Quaternion::FromToRotation(Vector3::Zero(), kUp).Equals(Quaternion::Identity()));
}

TEST(QuaternionAxes, InverseUndoesTheRotation) {
  const Quaternion q = Quaternion::Euler(25, -60, 110);
  const Vector3 v(1, 2, 3);
  EXPECT_THAT(Quaternion::Inverse(q) * (q * v), IsNear(v, 1e-5f));
  EXPECT_THAT(q * Quaternion::Inverse(q), TurnsLike(Quaternion::Identity()));
}

// By symmetry the normalized average of two unit quaternions lies halfway between them, so both
// methods agree at 0.5 though not elsewhere.
TEST(QuaternionInterpolation, SlerpAndNlerpMeetAtTheMidpoint) {
  const Quaternion start = Quaternion::Identity(), end = Quaternion::Euler(0, 90, 0);
  EXPECT_THAT(Quaternion::Slerp(start, end, 0.5f), TurnsLike(Quaternion::AngleAxis(45, kUp)));
  EXPECT_THAT(Quaternion::Lerp(start, end, 0.5f), TurnsLike(Quaternion::AngleAxis(45, kUp)));
}

TEST(QuaternionInterpolation, SlerpKeepsConstantSpeedWhereNlerpDoesNot) {
  const Quaternion start = Quaternion::Identity(), end = Quaternion::Euler(0, 90, 0);
  EXPECT_THAT(Quaternion::Slerp(start, end, 0.25f), TurnsLike(Quaternion::AngleAxis(22.5f, kUp)));
  // nlerp at 0.25: tan(half angle) = 0.25 sin 45 / (0.75 + 0.25 cos 45), a turn of 21.598.
  EXPECT_THAT(Quaternion::Lerp(start, end, 0.25f), TurnsLike(Quaternion::AngleAxis(21.598f, kUp)));
}

// Slerp and Lerp hold t to 0..1, so 2 stops at the end and -1 at the start. SlerpUnclamped carries
// on at the same speed: twice 90 degrees is 180.
TEST(QuaternionInterpolation, ClampedAndUnclampedEnds) {
  const Quaternion start = Quaternion::Identity(), end = Quaternion::Euler(0, 90, 0);
  EXPECT_THAT(Quaternion::Slerp(start, end, 0), TurnsLike(start));
  EXPECT_THAT(Quaternion::Slerp(start, end, 2), TurnsLike(end));
  EXPECT_THAT(Quaternion::Lerp(start, end, -1), TurnsLike(start));
  EXPECT_THAT(Quaternion::SlerpUnclamped(start, end, 2), TurnsLike(Quaternion::Euler(0, 180, 0)));
}

TEST(QuaternionInterpolation, TakesTheShorterArcWhateverTheSign) {
  const Quaternion start = Quaternion::Identity();
  // Its dot product with identity is -cos 45 = -0.707. Without flipping one side, interpolation
  // would go the long way, 270 degrees round, and halfway would be -135 instead of 45.
  const Quaternion flippedEnd = Negated(Quaternion::Euler(0, 90, 0));
  EXPECT_THAT(Quaternion::Slerp(start, flippedEnd, 0.5f),
              TurnsLike(Quaternion::AngleAxis(45, kUp)));
  EXPECT_THAT(Quaternion::Lerp(start, flippedEnd, 0.5f), TurnsLike(Quaternion::AngleAxis(45, kUp)));
}

// The two lie 0.001 degrees apart, so the cosine between them rounds to 1 in float. Dividing by
// the sine of that angle would be 0 / 0, and the resulting NaN would fail both checks.
TEST(QuaternionInterpolation, SlerpOfNearlyEqualRotationsStaysFinite) {
  const Quaternion a = Quaternion::Euler(0, 10, 0), b = Quaternion::Euler(0, 10.001f, 0);
  const Quaternion mid = Quaternion::Slerp(a, b, 0.5f);
  EXPECT_THAT(mid, TurnsLike(a));
  EXPECT_FLOAT_EQ(Quaternion::Dot(mid, mid), 1);
}

// The step is in degrees, not a fraction: 30 of the 90 degrees is a third of the way. A step
// longer than what remains lands on the target.
TEST(QuaternionInterpolation, RotateTowardsStepsByDegreesAndStopsOnTarget) {
  const Quaternion start = Quaternion::Identity(), end = Quaternion::Euler(0, 90, 0);
  EXPECT_THAT(Quaternion::RotateTowards(start, end, 30), TurnsLike(Quaternion::AngleAxis(30, kUp)));
  EXPECT_THAT(Quaternion::RotateTowards(start, end, 200), TurnsLike(end));
  EXPECT_THAT(Quaternion::RotateTowards(start, end, 0), TurnsLike(start));
}

// Angle reports the smaller way round, so 270 about z counts as 90. For q and -q it must be
// exactly 0, with no round-off left over.
TEST(QuaternionComparison, AngleBetweenRotations) {
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, -10, 0)), 20,
              1e-3f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 0, 270)), 90, 1e-3f);
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  EXPECT_EQ(Quaternion::Angle(q, Negated(q)), 0);
}

// The dot product with q is about 1 - 4e-9 for 30.01, which float cannot tell from 1, and about 1
// - 4e-5 for 31. The == operator also tells q from -q, so code asking whether two rotations turn
// alike needs another test.
TEST(QuaternionComparison, EqualityToleratesRoundOffButNotTheOppositeSign) {
  const Quaternion q = Quaternion::Euler(10, 20, 30);
  EXPECT_EQ(q, Quaternion::Euler(10, 20, 30.01f));
  EXPECT_NE(q, Quaternion::Euler(10, 20, 31));
  EXPECT_NE(q, Negated(q));
  EXPECT_THAT(Negated(q), TurnsLike(q));
}

// The length of (0, 3, 0, 4) is 5, which gives 0.6 and 0.8. All zeros have no direction to keep,
// so Normalized falls back to identity, which is also what a default quaternion holds.
TEST(QuaternionComparison, NormalizedHasUnitLengthAndZeroBecomesIdentity) {
  const Quaternion n = Quaternion(0, 3, 0, 4).Normalized();
  EXPECT_TRUE(Quaternion(0, 0.6f, 0, 0.8f) == n);
  EXPECT_TRUE(Quaternion(0, 0, 0, 0).Normalized().Equals(Quaternion::Identity()));
  EXPECT_TRUE(Quaternion().Equals(Quaternion::Identity()));
}

}  // namespace
}  // namespace engine
