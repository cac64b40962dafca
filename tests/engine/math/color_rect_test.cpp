/*
 * Checks colour arithmetic and rectangle geometry against small values worked out by hand. Most
 * colour checks use the tolerant operator==, while Equals is used where an exact match matters.
 * The rectangle tests pin down which edges belong to a rectangle, using tables of cases.
 */
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/math/color.h"
#include "engine/math/rect.h"
#include "math_matchers.h"

namespace engine {
namespace {

TEST(Color, LerpBlendsEveryChannelIncludingAlpha) {
  EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.25f), Color(0.25f, 0.25f, 0.25f, 1));
  EXPECT_EQ(Color::Lerp(Color::Clear(), Color::Red(), 0.5f), Color(0.5f, 0, 0, 0.5f));
  // A factor of 2 is clamped to 1 here, while the unclamped form below carries on past the end: 0
  // + 2 * 0.5 = 1.
  EXPECT_EQ(Color::Lerp(Color::Clear(), Color::Red(), 2), Color::Red());
  EXPECT_EQ(Color::LerpUnclamped(Color::Black(), Color::Gray(), 2), Color(1, 1, 1, 1));
}

TEST(Color, ArithmeticIsPerChannel) {
  EXPECT_EQ(Color::White() * Color::Red(), Color::Red());
  EXPECT_EQ(Color::Gray() * Color::Gray(), Color(0.25f, 0.25f, 0.25f, 1));
  // Sums are not clamped, so the two opaque alphas add up to 2.
  EXPECT_EQ(Color::Red() + Color::Green(), Color(1, 1, 0, 2));
  EXPECT_EQ(Color::White() * 0.5f, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Color::White() / 4, Color(0.25f, 0.25f, 0.25f, 0.25f));
}

TEST(Color, EqualityToleratesRoundOffOnly) {
  // The gap of 1e-6 passes operator== but not the exact Equals; the gap of 1e-3 further down fails
  // operator== too.
  const Color nearlyWhite(1, 1, 1, 1 - 1e-6f);
  EXPECT_EQ(nearlyWhite, Color::White());
  EXPECT_FALSE(nearlyWhite.Equals(Color::White()));
  EXPECT_NE(Color(1, 1, 1, 0.999f), Color::White());
  EXPECT_TRUE(Color().Equals(Color::Clear()));
}

TEST(Rect, CornersSizeAndCenter) {
  const Rect r(1, 2, 4, 6);
  EXPECT_TRUE(r.Position().Equals({1, 2}));
  EXPECT_TRUE(r.Size().Equals({4, 6}));
  EXPECT_TRUE(r.Center().Equals({3, 5}));
  EXPECT_EQ(r.XMax(), 5);
  EXPECT_EQ(r.YMax(), 8);
  EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
  EXPECT_EQ(Rect(Vector2(1, 2), Vector2(4, 6)), r);
}

TEST(Rect, ContainsIncludesTheMinimumEdgesOnly) {
  const Rect r(1, 2, 4, 6);
  struct Case {
    Vector2 point;
    bool inside;
  };
  // Inside means x from 1 up to but excluding 5, and y from 2 up to but excluding 8, so rectangles
  // laid side by side never both claim a point.
  const std::vector<Case> cases = {
      {{1, 2}, true},  {{3, 5}, true},      {{4.99f, 7.99f}, true}, {{5, 5}, false},
      {{3, 8}, false}, {{0.99f, 3}, false}, {{3, 1.99f}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(r.Contains(c.point), c.inside) << testing::PrintToString(c.point);
}

TEST(Rect, OverlapsNeedsSharedInterior) {
  const Rect r(0, 0, 10, 10);
  struct Case {
    Rect other;
    bool overlaps;
  };
  const std::vector<Case> cases = {
      {{5, 5, 10, 10}, true},    // corners crossing
      {{2, 2, 1, 1}, true},      // inside
      {{-5, -5, 20, 20}, true},  // around
      {{10, 0, 5, 5}, false},    // touching the right edge
      {{0, -3, 5, 3}, false},    // touching the bottom edge
      {{20, 20, 1, 1}, false},
  };
  // Overlap is symmetric, so each pair is tested both ways round.
  for (const auto& c : cases) {
    EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << testing::PrintToString(c.other);
    EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << testing::PrintToString(c.other);
  }
}

}  // namespace
}  // namespace engine
