/*
 * Checks the scalar helpers for angles, interpolation, damping and comparison. Most tests walk a
 * table of inputs and expected results and print the inputs when a case fails. The damping tests
 * instead feed position and velocity from one call into the next, as a caller would on every step.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// The meaning of a and b depends on the test: from and to, or value and length. The WrapAngle360
// cases ignore b and leave it 0.
struct ScalarCase {
  float a, b, expected;
};

TEST(MathfAngles, DeltaAngleTakesTheShortestSignedTurn) {
  // From 350 to 10 is -340, which is 20 the short way; 190 becomes 190 - 360 = -170. An exact half
  // turn stays at +180.
  const std::vector<ScalarCase> cases = {
      {350, 10, 20}, {10, 350, -20}, {0, 180, 180},    {0, 190, -170},
      {720, 30, 30}, {45, -45, -90}, {-170, 170, -20},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Mathf::DeltaAngle(c.a, c.b), c.expected, 1e-4f) << c.a << " -> " << c.b;
}

TEST(MathfAngles, RepeatWrapsIntoZeroToLength) {
  // Negative input wraps upwards, unlike std::fmod: -10 in 360 gives 350, not -10.
  const std::vector<ScalarCase> cases = {
      {370, 360, 10}, {-10, 360, 350}, {3.5f, 1, 0.5f}, {-0.25f, 1, 0.75f}, {720, 360, 0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(Mathf::Repeat(c.a, c.b), c.expected, 1e-4f) << c.a << " in " << c.b;
}

TEST(MathfAngles, WrapAngle360NeverReturns360) {
  // The -1e-6 case is the delicate one: adding 360 to it rounds to exactly 360 in float, which has
  // to come out as 0.
  const std::vector<ScalarCase> cases = {
      {-90, 0, 270}, {360, 0, 0}, {725, 0, 5}, {-720, 0, 0}, {-1e-6f, 0, 0}, {359.5f, 0, 359.5f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Mathf::WrapAngle360(c.a), c.expected) << c.a;
  // EXPECT_FLOAT_EQ treats -0 and 0 as equal, so the sign needs a check of its own.
  EXPECT_FALSE(std::signbit(Mathf::WrapAngle360(-0.0f)));
}

TEST(MathfAngles, PingPongBouncesBetweenZeroAndLength) {
  // The pattern repeats every 2 * length: with length 2, 2.5 is on the way back, at 4 - 2.5 = 1.5.
  const std::vector<ScalarCase> cases = {
      {0, 2, 0}, {1, 2, 1}, {2.5f, 2, 1.5f}, {3, 2, 1}, {4, 2, 0}, {5, 2, 1},
  };
  for (const auto& c : cases) EXPECT_NEAR(Mathf::PingPong(c.a, c.b), c.expected, 1e-5f) << c.a;
}

TEST(MathfAngles, LerpAngleGoesTheShortWayAndDoesNotWrap) {
  // The short turn is +20, half of it is 10, and 350 + 10 is left as 360.
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.5f), 0);
  EXPECT_FLOAT_EQ(Mathf::LerpAngle(0, 90, 2), 90);
}

TEST(MathfAngles, MoveTowardsAngleCrossesZeroAndStopsOnTarget) {
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10, 350, 5), 5);
  // The step of 30 exceeds the 20 degrees left, so the result is the target as given, 10 and not
  // 370.
  EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

TEST(MathfInterpolation, LerpClampsAndLerpUnclampedExtrapolates) {
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 12, 0.25f), 4.5f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 12, 1.5f), 12);
  EXPECT_FLOAT_EQ(Mathf::Lerp(2, 12, -1), 2);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 12, 1.5f), 17);
}

TEST(MathfInterpolation, InverseLerpIsClampedAndZeroForAnEmptyRange) {
  struct Case {
    float a, b, value, expected;
  };
  // A reversed range works too: (12.5 - 20) / (10 - 20) = 0.75. The range 5..5 would divide by
  // zero and gives 0 instead.
  const std::vector<Case> cases = {
      {10, 20, 15, 0.5f}, {10, 20, 30, 1}, {10, 20, 0, 0}, {20, 10, 12.5f, 0.75f}, {5, 5, 7, 0},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(c.a, c.b, c.value), c.expected) << c.a << ".." << c.b;
}

TEST(MathfInterpolation, MoveTowardsStepsWithoutOvershooting) {
  struct Case {
    float current, target, maxDelta, expected;
  };
  const std::vector<Case> cases = {{0, 10, 3, 3}, {0, 10, 30, 10}, {5, -5, 2, 3}, {4, 4, 1, 4}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
        << c.current << " -> " << c.target << " by " << c.maxDelta;
}

TEST(MathfInterpolation, SmoothStepEasesInAndOut) {
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);  // 10 * (3t^2 - 2t^3)
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, -1), 0);
  EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 2), 10);
}

TEST(MathfSmoothDamp, FirstStepMatchesTheWorkedSpring) {
  // smoothTime 1 s: omega = 2, x = 0.04, decay = 1 / (1 + x + 0.48x^2 + 0.235x^3).
  float velocity = 0;
  // Decay is 1 / 1.040783 = 0.960815. The velocity becomes 0.8 * 0.960815 = 0.768652 and the
  // position 10 - 10.4 * 0.960815 = 0.00752.
  const float position = Mathf::SmoothDamp(0, 10, velocity, 1, 0.02f);
  EXPECT_NEAR(position, 0.0075236f, 5e-6f);  // a difference of values near 10: float ulps
  EXPECT_NEAR(velocity, 0.768652f, 1e-5f);
}

TEST(MathfSmoothDamp, SettlesOnTheTargetWithoutOvershoot) {
  float position = 0, velocity = 0, previous = 0;
  for (int step = 0; step < 250; ++step) {  // 5 s at 50 steps per second
    position = Mathf::SmoothDamp(position, 10, velocity, 1, 0.02f);
    ASSERT_LE(position, 10);
    // Together with the bound above, this demands a steady approach that neither passes the target
    // nor swings back.
    ASSERT_GE(position, previous);
    previous = position;
  }
  EXPECT_NEAR(position, 10, 0.01f);
}

TEST(MathfSmoothDamp, MaxSpeedLimitsTheDistanceCovered) {
  float position = 0, velocity = 0;
  for (int step = 0; step < 50; ++step)
    position = Mathf::SmoothDamp(position, 100, velocity, 0.5f, 0.02f, 2);
  EXPECT_LE(position, 2.0f);  // at most 2 units per second for 1 s
  // The lower bound rules out passing by barely moving.
  EXPECT_GT(position, 1.0f);
}

TEST(MathfComparison, ApproximatelyToleratesRoundOffOnly) {
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  // The tolerance scales with the values: 0.5 is accepted at a million, while 0.00001 is rejected
  // at 1.
  EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
  EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-7f));
}

TEST(MathfComparison, SignCountsZeroAsPositive) {
  EXPECT_EQ(Mathf::Sign(0), 1);
  EXPECT_EQ(Mathf::Sign(3.5f), 1);
  EXPECT_EQ(Mathf::Sign(-0.5f), -1);
}

TEST(MathfComparison, ClampTakesItsTypeFromTheValue) {
  EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
  EXPECT_EQ(Mathf::Clamp(-2, 0, 3), 0);
  // Integer bounds must not turn the value into an int, which would make 0.25 come out as 0.
  EXPECT_FLOAT_EQ(Mathf::Clamp(0.25f, 0, 1), 0.25f);
  EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1);
}

}  // namespace
}  // namespace engine
