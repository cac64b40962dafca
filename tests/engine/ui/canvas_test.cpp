/*
 * Checks how a canvas turns screen pixels into its own units, what the ui reports about the
 * screen, and the order in which canvases are drawn. The scaling tests set a screen on the
 * fixture's platform, then read scale, size or safe area back from a canvas. The two
 * UiSystemScreen tests build their own world instead, because they look at the ui with no input
 * attached, or with the attached input destroyed before the world.
 */
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using testing_support::UiTest;

struct ScaleCase {
  int widthPx, heightPx;
  // 0 scales by the width ratio and 1 by the height ratio. At 0.5 on 1440 x 3200 the ratios 4/3
  // and 5/3 give their geometric mean, sqrt(20/9) = 1.490712, not the plain average 1.5.
  float match;
  float scale;        // pixels per unit
  Vector2 size;       // canvas units
};

class CanvasScaleTest : public UiTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, ScalesTheReferenceResolutionToTheScreen) {
  const ScaleCase& c = GetParam();
  platform.SetScreen(c.widthPx, c.heightPx, 440, {0, 0, static_cast<float>(c.widthPx), static_cast<float>(c.heightPx)});
  Canvas& canvas = MakeCanvas();
  canvas.SetMatchWidthOrHeight(c.match);
  EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-4f);
  // Sizes get a looser tolerance than the scale because the expected ones are rounded: 3200 /
  // 1.490712 is about 2146.63, listed as 2146.64.
  EXPECT_NEAR(canvas.size().x, c.size.x, 0.05f);
  EXPECT_NEAR(canvas.size().y, c.size.y, 0.05f);
  EXPECT_EQ(canvas.rect().Position(), Vector2::Zero());
}

// Matching the width, a tall phone gets more canvas height and never a squeezed width.
INSTANTIATE_TEST_SUITE_P(Phones, CanvasScaleTest,
                         ::testing::Values(ScaleCase{1080, 1920, 0, 1, {1080, 1920}},
                                           ScaleCase{720, 1280, 0, 2.0f / 3, {1080, 1920}},
                                           ScaleCase{1440, 3200, 0, 4.0f / 3, {1080, 2400}},
                                           ScaleCase{1440, 3200, 1, 5.0f / 3, {864, 1920}},
                                           ScaleCase{1440, 3200, 0.5f, 1.490712f, {965.98f, 2146.64f}}));

TEST_F(UiTest, CanvasFollowsTheScreenWhenItChanges) {
  Canvas& canvas = MakeCanvas();
  platform.SetScreen(720, 1280, 320, {0, 0, 720, 1280});
  // Read with no frame in between, so the scale may not wait for the next tick: 720 / 1080 is 2/3,
  // and later 2160 / 1080 is 2.
  EXPECT_NEAR(canvas.scaleFactor(), 2.0f / 3, 1e-5f);
  platform.SetScreen(2160, 3840, 640, {0, 0, 2160, 3840});
  EXPECT_NEAR(canvas.scaleFactor(), 2, 1e-5f);
}

TEST_F(UiTest, SafeAreaIsTheScreensInCanvasUnits) {
  platform.SetScreen(1440, 3200, 560, {0, 100, 1440, 3000});  // a notch on top, a bar below
  Canvas& canvas = MakeCanvas();
  const Rect safe = canvas.SafeArea();
  EXPECT_NEAR(safe.x, 0, 1e-3f);
  // The scale is 1440 / 1080 = 4/3, so 100 px become 75 units and 3000 px become 2250. The ui's
  // own SafeArea stays in pixels.
  EXPECT_NEAR(safe.y, 75, 1e-3f);
  EXPECT_NEAR(safe.width, 1080, 1e-3f);
  EXPECT_NEAR(safe.height, 2250, 1e-3f);
  EXPECT_EQ(ui().SafeArea(), (Rect{0, 100, 1440, 3000}));
  EXPECT_FLOAT_EQ(ui().Dpi(), 560);
}

TEST_F(UiTest, ReferenceResolutionMustBePositiveAndMatchIsClamped) {
  Canvas& canvas = MakeCanvas();
  EXPECT_THROW(canvas.SetReferenceResolution({0, 1920}), std::invalid_argument);
  EXPECT_THROW(canvas.SetReferenceResolution({1080, -1}), std::invalid_argument);
  canvas.SetMatchWidthOrHeight(3);
  EXPECT_FLOAT_EQ(canvas.matchWidthOrHeight(), 1);
  canvas.SetReferenceResolution({540, 960});
  // The match is still 1, so the height decides: 1920 / 960 = 2.
  EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2);
}

TEST(UiSystemScreen, WithoutAttachTheScreenIsTheHeadlessPhone) {
  ManualClock clock;
  World world{clock};
  UiSystem& ui = UiSystem::Of(world);
  EXPECT_EQ(ui.ScreenSize(), Vector2(Platform::kHeadlessScreenWidthPx, Platform::kHeadlessScreenHeightPx));
  EXPECT_FLOAT_EQ(ui.Dpi(), Platform::kHeadlessDpi);
  EXPECT_EQ(ui.SafeArea(), (Rect{0, 0, 1080, 1920}));
  EXPECT_EQ(ui.PressedTarget(0), nullptr);
  EXPECT_FALSE(ui.IsBlockingDrag(0));
}

TEST_F(UiTest, CanvasesInDrawOrderSortByOrderThenByWhenEnabled) {
  Canvas& top = MakeCanvas("Top");
  Canvas& first = MakeCanvas("First");
  Canvas& second = MakeCanvas("Second");
  Canvas& hidden = MakeCanvas("Hidden");
  Canvas& back = MakeCanvas("Back");
  top.SetSortingOrder(3);
  back.SetSortingOrder(-1);
  hidden.gameObject().SetActive(false);
  std::vector<Canvas*> ordered{&hidden};  // a caller's scratch: cleared first
  ui().CanvasesInDrawOrder(ordered);
  // First and Second keep the default order, which lies between -1 and 3, and come out in the
  // order they were made. The inactive Hidden is left out.
  EXPECT_EQ(ordered, (std::vector<Canvas*>{&back, &first, &second, &top}));
  // Enabled again, a canvas lies over the others of its order.
  first.SetEnabled(false);
  first.SetEnabled(true);
  second.SetEnabled(false);
  ui().CanvasesInDrawOrder(ordered);
  EXPECT_EQ(ordered, (std::vector<Canvas*>{&back, &first, &top}));
}

TEST(UiSystemScreen, DetachesWhenTheInputGoesFirst) {
  engine::testing::TempFolder folder;
  Platform platform{folder.Path()};
  platform.SetScreen(720, 1280, 320, {0, 0, 720, 1280});
  ManualClock clock;
  World world{clock};
  world.scenes().CreateScene("Test");
  UiSystem& ui = UiSystem::Of(world);
  {
    TouchInput input{world.loop(), platform};
    ui.Attach(platform, input);
    FingerSource finger{input};
    // The finger is not released, so the input is destroyed in the middle of a touch.
    finger.Press(1, {10, 10});
    world.loop().Tick();
    EXPECT_EQ(ui.ScreenSize(), Vector2(720, 1280));
  }
  // Destroying the input has ended the attachment, so the size falls back from the platform's 720
  // x 1280 to the headless one.
  EXPECT_EQ(ui.ScreenSize(), Vector2(1080, 1920));
  world.loop().Tick();  // the click stage finds the input gone
  EXPECT_EQ(ui.PressedTarget(0), nullptr);
  // A second input attaches as the first did.
  TouchInput again{world.loop(), platform};
  ui.Attach(platform, again);
  EXPECT_EQ(ui.ScreenSize(), Vector2(720, 1280));
}

}  // namespace
}  // namespace engine::ui
