/*
 * Checks the two-dimensional noise function against fixed reference values and then for its
 * general properties: one half at whole coordinates, output within 0 to 1, smooth change and a
 * period of 256. The property tests sweep grids that include negative coordinates, where rounding
 * towards zero instead of down would pick the wrong cell.
 */
#include <algorithm>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/noise.h"

namespace engine {
namespace {

TEST(PerlinNoise, MatchesTheReferenceImprovedNoise) {
  // Ken Perlin's improved noise at z = 0, mapped as (n + 1) / 2.
  struct Case {
    float x, y, expected;
  };
  // In the first case the raw noise is -0.25, and (-0.25 + 1) / 2 = 0.375.
  const std::vector<Case> cases = {
      {0.5f, 0.5f, 0.375f},         {3.7f, 1.2f, 0.6926128f},     {-2.25f, 7.5f, 0.4504395f},
      {100.3f, -42.9f, 0.4541410f}, {12.34f, 56.78f, 0.2948238f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(PerlinNoise(c.x, c.y), c.expected, 1e-6f) << c.x << ", " << c.y;
}

// Gradient noise is 0 at lattice points, and (0 + 1) / 2 = 0.5.
TEST(PerlinNoise, IsOneHalfAtWholeNumbers) {
  const std::vector<std::pair<float, float>> points = {{0, 0}, {3, 7}, {-5, 12}, {1000, -1000}};
  for (const auto& [x, y] : points) EXPECT_FLOAT_EQ(PerlinNoise(x, y), 0.5f) << x << ", " << y;
}

TEST(PerlinNoise, StaysWithinZeroToOneAndUsesTheRange) {
  // Each starts at the opposite end of the range, so the samples themselves have to spread them
  // apart.
  float lowest = 1, highest = 0;
  for (float x = -50; x < 50; x += 0.173f)
    for (float y = -50; y < 50; y += 0.191f) {
      const float value = PerlinNoise(x, y);
      ASSERT_GE(value, 0.0f);
      ASSERT_LE(value, 1.0f);
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
    }
  EXPECT_LT(lowest, 0.2f);
  EXPECT_GT(highest, 0.8f);
  // These inputs do not fit in an int, and converting such a float directly is undefined in C++.
  // Only the range of the result is checked.
  const float huge = PerlinNoise(1e20f, -3.5e30f);
  EXPECT_TRUE(huge >= 0.0f && huge <= 1.0f);
}

TEST(PerlinNoise, SmallStepsGiveSmallChanges) {
  // A limit of 0.005 per step of 0.001 allows a slope of up to 5.
  constexpr float kStep = 1e-3f;
  for (float x = -20; x < 20; x += 0.37f)
    for (float y = -20; y < 20; y += 0.41f) {
      const float here = PerlinNoise(x, y);
      ASSERT_NEAR(PerlinNoise(x + kStep, y), here, 0.005f) << x << ", " << y;
      ASSERT_NEAR(PerlinNoise(x, y + kStep), here, 0.005f) << x << ", " << y;
    }
  // Across a cell border, where the corner gradients change.
  for (float y = 0.05f; y < 4; y += 0.3f)
    EXPECT_NEAR(PerlinNoise(2 - 1e-4f, y), PerlinNoise(2 + 1e-4f, y), 1e-3f) << y;
}

TEST(PerlinNoise, RepeatsEvery256Units) {
  // Near 256 neighbouring floats are about 3e-5 apart, so x + 256 loses some of the fraction and
  // the match cannot be exact.
  for (const float x : {0.3f, 17.9f, -4.2f})
    EXPECT_NEAR(PerlinNoise(x + 256, 5.6f), PerlinNoise(x, 5.6f), 1e-4f) << x;
}

}  // namespace
}  // namespace engine
