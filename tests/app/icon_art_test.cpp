#include "app/icon_art.h"

#include <gtest/gtest.h>

namespace vorpelquist {
namespace {

TEST(IconArtTest, ARoundedSquareWithTheRoadAndTheHelmetOnIt) {
  constexpr int kSize = 128;
  const auto rgba = DrawIcon(kSize);
  ASSERT_EQ(rgba.size(), static_cast<std::size_t>(kSize * kSize * 4));
  const auto at = [&](int x, int y) { return &rgba[(static_cast<std::size_t>(y) * kSize + x) * 4]; };
  EXPECT_EQ(at(0, 0)[3], 0);                  // the corners are cut away
  EXPECT_EQ(at(kSize - 1, kSize - 1)[3], 0);
  EXPECT_EQ(at(kSize / 2, 4)[3], 255);        // the edges' middles are not
  const auto* sky = at(kSize / 2, 10);
  EXPECT_GT(sky[2], sky[0]);                  // blue above
  const auto* helmet = at(kSize / 2, kSize * 76 / 100);
  EXPECT_GT(helmet[0], 200);                  // orange low in the middle
  EXPECT_LT(helmet[2], 80);
  const auto* road = at(kSize / 2, kSize - 8);
  EXPECT_NEAR(road[0], road[2], 20);          // grey road below it
  EXPECT_TRUE(DrawIcon(0).empty());
}

}  // namespace
}  // namespace vorpelquist
