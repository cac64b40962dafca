/*
 * Checks where rects end up for given anchors, pivots, sizes and transforms, first in canvas units
 * and then in screen pixels. A table drives the layout of one child in a fixed parent. The
 * remaining tests follow nested rects down from the canvas, scale them to smaller screens and
 * convert screen points back to local ones. Y grows upwards, so a rect's x and y are its bottom
 * left corner.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using testing_support::UiTest;

// Compares within 0.001 because the rects come out of float arithmetic. A failure is reported at
// the lines in here, so the test's name has to tell which rect was wrong.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// The size is the anchors' span plus sizeDelta, and anchoredPosition moves the pivot from its
// place within that span. For StretchedWithMargins the width is 400 - 20 = 380 and x is 100 + 200
// - 190 = 110.
struct LayoutCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // inside a parent at (100, 200) of 400 x 300
};

class RectLayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, LaysOutInTheParentRect) {
  const LayoutCase& c = GetParam();
  Canvas& canvas = MakeCanvas();
  RectTransform& parent = MakeRect("Parent", canvas, {100, 200}, {400, 300});
  auto& rect = world.Create("Child", &parent.transform()).AddComponent<RectTransform>();
  rect.SetAnchors(c.anchorMin, c.anchorMax);
  rect.SetPivot(c.pivot);
  rect.SetAnchoredPosition(c.anchoredPosition);
  rect.SetSizeDelta(c.sizeDelta);
  ExpectRect(rect.rect(), c.expected);
}

// TopBand has both vertical anchors at 1, so its height is sizeDelta's 80 alone and, with the
// pivot on the top edge, y is 200 + 300 - 80 = 420.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"Defaults", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {250, 300, 100, 100}},
        LayoutCase{"TopRightCorner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {50, 60}, {440, 420, 50, 60}},
        LayoutCase{"BottomLeftPivotOffset", {0, 0}, {0, 0}, {0, 0}, {5, 6}, {10, 20}, {105, 206, 10, 20}},
        LayoutCase{"Stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 200, 400, 300}},
        LayoutCase{"StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 220, 380, 260}},
        LayoutCase{"TopBand", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {100, 420, 400, 80}},
        LayoutCase{"PivotShiftsAStretchedRect", {0, 0}, {1, 1}, {0, 0}, {10, 0}, {-100, 0}, {110, 200, 300, 300}}),
    testing_support::CaseName());

TEST_F(UiTest, NestedRectsLayOutFromTheCanvasDown) {
  Canvas& canvas = MakeCanvas();
  auto& panel = world.Create("Panel", &canvas.transform()).AddComponent<RectTransform>();
  panel.Stretch();
  panel.SetSizeDelta({-80, -80});  // 40 units of margin all round
  auto& header = world.Create("Header", &panel.transform()).AddComponent<RectTransform>();
  header.SetAnchors({0, 1}, {1, 1});
  header.SetPivot({0.5f, 1});
  header.SetSizeDelta({0, 100});
  RectTransform& icon = MakeRect("Icon", header, {10, 10}, {80, 80});
  ExpectRect(panel.rect(), {40, 40, 1000, 1840});
  // The header hangs from the panel's top edge: 40 + 1840 - 100 = 1780. The icon then adds its
  // (10, 10) to the header's corner, not to the panel's.
  ExpectRect(header.rect(), {40, 1780, 1000, 100});
  ExpectRect(icon.rect(), {50, 1790, 80, 80});
  EXPECT_EQ(icon.canvas(), &canvas);
}

TEST_F(UiTest, ScreenRectScalesTheCanvasUnits) {
  platform.SetScreen(720, 1280, 320, {0, 0, 720, 1280});
  Canvas& canvas = MakeCanvas();
  RectTransform& rect = MakeRect("Rect", canvas, {300, 600}, {150, 90});
  // 720 of 1080 px gives 2/3 px per unit, so x = 300 becomes 200 and the height of 90 becomes 60.
  // The rect ends at y = 460, between the two points tested below.
  ExpectRect(rect.ScreenRect(), {200, 400, 100, 60});
  EXPECT_TRUE(rect.ContainsScreenPoint({250, 430}));
  EXPECT_FALSE(rect.ContainsScreenPoint({250, 470}));
}

TEST_F(UiTest, TransformOffsetsAndScalesAboutThePivotDownTheTree) {
  Canvas& canvas = MakeCanvas();
  auto& panel = world.Create("Panel", &canvas.transform()).AddComponent<RectTransform>();
  panel.SetSizeDelta({400, 200});  // centred: (340, 860) .. (740, 1060), pivot (540, 960)
  RectTransform& child = MakeRect("Child", panel, {0, 0}, {100, 50});  // at the panel's bottom left
  ExpectRect(child.rect(), {340, 860, 100, 50});

  panel.transform().SetLocalPosition({10, -20, 0});
  ExpectRect(panel.rect(), {350, 840, 400, 200});
  ExpectRect(child.rect(), {350, 840, 100, 50});

  panel.transform().SetLocalPosition({0, 0, 0});
  panel.transform().SetLocalScale({0.5f, 0.5f, 1});
  // Half size about the pivot (540, 960): 540 - 100 = 440 and 960 - 50 = 910.
  ExpectRect(panel.rect(), {440, 910, 200, 100});
  ExpectRect(child.rect(), {440, 910, 50, 25});  // scaled and moved with its panel

  // The child's own offset is in its parent's scaled space; its own scale is about its pivot.
  child.transform().SetLocalPosition({20, 0, 0});
  // The offset of 20 counts as 10 under the panel's scale, giving x = 450, and the scales multiply
  // to 2 * 0.5 = 1, giving the full 100 x 50.
  child.transform().SetLocalScale({2, 2, 1});
  ExpectRect(child.rect(), {450, 910, 100, 50});
}

TEST_F(UiTest, RectWithoutACanvasIsEmpty) {
  auto& loose = world.Create("Loose").AddComponent<RectTransform>();
  EXPECT_EQ(loose.canvas(), nullptr);
  EXPECT_EQ(loose.rect(), Rect{});
  EXPECT_EQ(loose.ScreenRect(), Rect{});
  // An empty rect at the origin must not contain even the origin.
  EXPECT_FALSE(loose.ContainsScreenPoint({0, 0}));
}

TEST_F(UiTest, ScreenToLocalPointIsFromThePivotInUnscaledUnits) {
  platform.SetScreen(540, 960, 220, {0, 0, 540, 960});  // half the reference: 0.5 px per unit
  Canvas& canvas = MakeCanvas();
  auto& panel = world.Create("Panel", &canvas.transform()).AddComponent<RectTransform>();
  panel.SetSizeDelta({400, 200});  // pivot at (540, 960) units = (270, 480) px
  const Vector2 local = panel.ScreenToLocalPoint({320, 430});
  // (320, 430) lies (50, -50) px from the pivot, which is (100, -100) units at 0.5 px each.
  // Doubling the panel's scale halves that, as the pivot itself stays put.
  EXPECT_NEAR(local.x, 100, 1e-3f);
  EXPECT_NEAR(local.y, -100, 1e-3f);
  panel.transform().SetLocalScale({2, 2, 1});
  const Vector2 scaled = panel.ScreenToLocalPoint({320, 430});
  EXPECT_NEAR(scaled.x, 50, 1e-3f);
  EXPECT_NEAR(scaled.y, -50, 1e-3f);
}

}  // namespace
}  // namespace engine::ui
