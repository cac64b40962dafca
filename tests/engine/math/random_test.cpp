/*
 * Checks the random generator from its raw 32-bit output up to ranges and random points. Fixed
 * expected outputs and replays from a seed or a saved state hold the sequence in place; the other
 * tests draw thousands of values and check bounds and proportions. Each test seeds its own
 * generator, so the statistical ones see the same draws on every run and their tolerances cannot
 * fail now and then. A change in how many raw values a draw uses shifts all later results.
 */
#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "math_matchers.h"

namespace engine {
namespace {

TEST(RandomSequence, MatchesThePcg32ReferenceOutput) {
  // Worked with an independent PCG32 (XSH-RR) written from the paper, checked against the
  // reference demo's published output, on the default stream and seeded the reference way.
  Random fortyTwo(42);
  for (const std::uint32_t expected :
       {0xc2f57bd6u, 0x6b07c4a9u, 0x72b7b29bu, 0x44215383u, 0xf5af5eadu})
    EXPECT_EQ(fortyTwo.NextUInt(), expected);
  Random zero(0);
  for (const std::uint32_t expected : {0xe823a24eu, 0x7a7ecbd9u, 0x89fd6c06u})
    EXPECT_EQ(zero.NextUInt(), expected);
}

// A mix of every kind of draw, so a change in any of them shows.
std::vector<float> Draws(Random& random) {
  std::vector<float> draws;
  for (int i = 0; i < 20; ++i) {
    // Whole numbers this small fit a float exactly, so the cast hides no difference.
    draws.push_back(static_cast<float>(random.Range(-100, 100)));
    draws.push_back(random.Range(-3.0f, 8.0f));
    draws.push_back(random.Value());
    const Vector2 circle = random.InsideUnitCircle();
    // Points go into named locals first, which fixes the order of the draws.
    const Vector3 ball = random.InsideUnitSphere(), sphere = random.OnUnitSphere();
    draws.insert(draws.end(), {circle.x, circle.y, ball.x, ball.y, ball.z, sphere.x, sphere.z});
  }
  return draws;
}

TEST(RandomSequence, SameSeedGivesTheSameDraws) {
  Random a(2024), b(2024), other(2025);
  const std::vector<float> first = Draws(a);
  EXPECT_EQ(first, Draws(b));
  EXPECT_NE(first, Draws(other));
}

// State is saved midway, so SetState returns to that point while Seed goes back to the very start.
// The replay includes all kinds of draws, so no draw may depend on a value kept outside State,
// such as the spare half of a pair.
TEST(RandomSequence, SeedRestartsAndStateReplays) {
  Random random(7);
  const std::vector<float> fromSeven = Draws(random);
  const std::uint64_t saved = random.State();
  const std::vector<float> afterSave = Draws(random);
  random.SetState(saved);
  EXPECT_EQ(Draws(random), afterSave);
  random.Seed(7);
  EXPECT_EQ(Draws(random), fromSeven);
}

// A key appears in the map just when its value is drawn, so four keys from 0 to 3 prove the exact
// set. Each value is expected 2500 times with a spread of about 43, so 2200 leaves ample room.
TEST(RandomIntRange, NeverReachesMaxAndCoversEveryValue) {
  Random random(1);
  std::map<int, int> counts;
  for (int i = 0; i < 10000; ++i) ++counts[random.Range(0, 4)];
  ASSERT_EQ(counts.size(), 4u);
  EXPECT_EQ(counts.begin()->first, 0);
  EXPECT_EQ(counts.rbegin()->first, 3);
  for (const auto& [value, count] : counts) EXPECT_GT(count, 2200) << value;

  std::map<int, int> signedCounts;
  for (int i = 0; i < 2000; ++i) ++signedCounts[random.Range(-3, 3)];
  EXPECT_EQ(signedCounts.size(), 6u);
  EXPECT_EQ(signedCounts.begin()->first, -3);
  EXPECT_EQ(signedCounts.rbegin()->first, 2);
}

// With no value to choose from, min is returned even though max is exclusive. The range from
// INT_MAX - 1 to INT_MAX holds one value.
TEST(RandomIntRange, EmptyOrReversedRangeGivesMin) {
  Random random(3);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 3), 5);
  EXPECT_EQ(random.Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
}

// The span is 2^32 - 1, which does not fit in an int, so max - min must be worked out in a wider
// or unsigned type.
TEST(RandomIntRange, WholeIntRangeStaysBelowMax) {
  Random random(4);
  bool sawNegative = false, sawPositive = false;
  for (int i = 0; i < 1000; ++i) {
    const int value = random.Range(INT_MIN, INT_MAX);
    ASSERT_LT(value, INT_MAX);
    sawNegative |= value < 0;
    sawPositive |= value > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomIntRange, IsUnbiasedForAWideRange) {
  // A span of 3e9: reducing 32 bits modulo it would make the lowest 1,294,967,296 values
  // (2^32 - 3e9) twice as likely, 60% of all draws instead of their fair 43.2%.
  Random random(5);
  constexpr int kMin = -1'500'000'000, kMax = 1'500'000'000;
  constexpr std::int64_t kLowBand = 1'294'967'296;
  int low = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i)
    if (random.Range(kMin, kMax) < kMin + kLowBand) ++low;
  // Chance alone moves this share by about 0.0035, so 0.015 is forgiving yet far below the gap
  // between 43.2% and 60%.
  EXPECT_NEAR(static_cast<double>(low) / kDraws, 1'294'967'296.0 / 3e9, 0.015);
}

TEST(RandomIntRange, SmallRangeIsEven) {
  Random random(6);
  std::array<int, 6> counts{};
  for (int i = 0; i < 60000; ++i) ++counts[static_cast<std::size_t>(random.Range(0, 6))];
  for (const int count : counts) EXPECT_NEAR(count, 10000, 400);
}

TEST(RandomFloatRange, StaysWithinBothEndsAndReachesNearThem) {
  Random random(8);
  // Each starts at the opposite end of the range, so the first draws replace them.
  float lowest = 3, highest = 2;
  for (int i = 0; i < 10000; ++i) {
    const float value = random.Range(2.0f, 3.0f);
    ASSERT_GE(value, 2.0f);
    ASSERT_LE(value, 3.0f);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
  }
  EXPECT_LT(lowest, 2.001f);
  EXPECT_GT(highest, 2.999f);
}

// Unlike the int version, which gives min, a reversed float range still yields values between the
// two ends.
TEST(RandomFloatRange, ReversedAndEmptyRanges) {
  Random random(9);
  for (int i = 0; i < 1000; ++i) {
    const float value = random.Range(3.0f, 2.0f);
    ASSERT_GE(value, 2.0f);
    ASSERT_LE(value, 3.0f);
  }
  EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

// The mean alone would also be 0.5 for values bunched in the middle; the share below 0.25 rules
// that out.
TEST(RandomFloatRange, ValueIsUniformOverZeroToOne) {
  Random random(10);
  double sum = 0;
  int belowQuarter = 0;
  for (int i = 0; i < 20000; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    sum += value;
    belowQuarter += value < 0.25f;
  }
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);
  EXPECT_NEAR(belowQuarter / 20000.0, 0.25, 0.015);
}

// A radius drawn evenly from 0 to 1 would put 10% of the points beyond 0.9 and crowd the centre;
// an even spread over the area puts 19% there. The mean near zero shows that no side is favoured.
TEST(RandomGeometry, InsideUnitCircleFillsTheDisc) {
  Random random(11);
  Vector2 sum;
  int outerRing = 0;
  for (int i = 0; i < 10000; ++i) {
    const Vector2 point = random.InsideUnitCircle();
    ASSERT_LE(point.SqrMagnitude(), 1.0f);
    sum += point;
    outerRing += point.Magnitude() > 0.9f;
  }
  EXPECT_THAT(sum / 10000, IsNear(Vector2::Zero(), 0.03f));
  EXPECT_NEAR(outerRing / 10000.0, 1 - 0.81, 0.02);  // the area outside radius 0.9
}

// As for the disc, but by volume: 27.1% of the points belong in the outer shell.
TEST(RandomGeometry, InsideUnitSphereFillsTheBall) {
  Random random(12);
  Vector3 sum;
  int outerShell = 0;
  for (int i = 0; i < 10000; ++i) {
    const Vector3 point = random.InsideUnitSphere();
    ASSERT_LE(point.SqrMagnitude(), 1.0f);
    sum += point;
    outerShell += point.Magnitude() > 0.9f;
  }
  EXPECT_THAT(sum / 10000, IsNear(Vector3::Zero(), 0.03f));
  EXPECT_NEAR(outerShell / 10000.0, 1 - 0.729, 0.02);  // the volume outside radius 0.9
}

TEST(RandomGeometry, OnUnitSphereGivesUnitDirectionsEvenly) {
  Random random(13);
  Vector3 sum;
  int upperCap = 0;
  for (int i = 0; i < 10000; ++i) {
    const Vector3 direction = random.OnUnitSphere();
    ASSERT_NEAR(direction.Magnitude(), 1.0f, 1e-5f);
    sum += direction;
    upperCap += direction.y > 0.5f;
  }
  EXPECT_THAT(sum / 10000, IsNear(Vector3::Zero(), 0.03f));
  EXPECT_NEAR(upperCap / 10000.0, 0.25, 0.015);  // a cap above height h holds (1 - h) / 2
}

}  // namespace
}  // namespace engine
