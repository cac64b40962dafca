#include "engine/render/gl/ui_renderer.h"

#include <stdexcept>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "tests/support/allocation_counter.h"
#include "tests/engine/render/gl/ui_draw_fixture.h"

namespace engine {
namespace {

using testing_support::At;
using testing_support::Pixel;
using testing_support::UiDrawTest;

constexpr Pixel kBlack{0, 0, 0, 255};
constexpr Pixel kRed{255, 0, 0, 255};
constexpr Pixel kGreen{0, 255, 0, 255};
constexpr Pixel kBlue{0, 0, 255, 255};

// The framebuffer shows `colour` on the pixels of the rect at (x, y) of w x h pixels, up to each
// corner, and black on the pixels just outside each edge (those in the framebuffer).
void ExpectFilled(int x, int y, int w, int h, const Pixel& colour) {
  const int right = x + w - 1, top = y + h - 1;
  for (const auto& [px, py] : {std::pair{x, y}, {right, y}, {x, top}, {right, top}})
    EXPECT_EQ(At(px, py), colour) << "inside at " << px << ", " << py;
  for (const auto& [px, py] : {std::pair{x - 1, y}, {right + 1, top}, {x, top + 1}, {right, y - 1}})
    if (px >= 0 && py >= 0) EXPECT_EQ(At(px, py), kBlack) << "outside at " << px << ", " << py;
}

TEST_F(UiDrawTest, AnImageCoversItsRectInItsColour) {
  auto& canvas = MakeCanvas();
  MakeImage("Red", canvas, {20, 10}, {40, 30}, Color(1, 0, 0, 1));
  DrawFrame();
  ExpectFilled(20, 10, 40, 30, kRed);
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  EXPECT_EQ(renderer->stats().triangles, 2);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(UiDrawTest, TheUiScreenStretchesOverTheFramebuffer) {
  // Detached, the UI lays out on the headless phone (1080 x 1920), here drawn on 200 x 100.
  ui::UiSystem::Of(world).Detach();
  auto& canvas = world.Create("Phone").AddComponent<ui::Canvas>();
  MakeImage("LowerLeftQuarter", canvas, {0, 0}, {540, 960}, Color(0, 1, 0, 1));
  DrawFrame();
  ExpectFilled(0, 0, 100, 50, kGreen);
}

struct FillCase {
  const char* name;
  ui::FillMethod method;
  ui::FillOrigin origin;
  Vector2 shownPx;   // a pixel of the shown half
  Vector2 hiddenPx;  // a pixel of the other half
};

class UiFillTest : public UiDrawTest, public ::testing::WithParamInterface<FillCase> {};

// An image at (0, 0) of 100 x 60, half filled.
TEST_P(UiFillTest, HalfAFilledImageShowsFromItsOrigin) {
  const FillCase& c = GetParam();
  auto& canvas = MakeCanvas();
  auto& image = MakeImage("Bar", canvas, {0, 0}, {100, 60}, Color(0, 0, 1, 1));
  image.SetType(ui::ImageType::Filled);
  image.SetFillMethod(c.method);
  image.SetFillOrigin(c.origin);
  image.SetFillAmount(0.5f);
  DrawFrame();
  EXPECT_EQ(At(static_cast<int>(c.shownPx.x), static_cast<int>(c.shownPx.y)), kBlue);
  EXPECT_EQ(At(static_cast<int>(c.hiddenPx.x), static_cast<int>(c.hiddenPx.y)), kBlack);
  image.SetFillAmount(0);
  DrawFrame();
  EXPECT_EQ(At(static_cast<int>(c.shownPx.x), static_cast<int>(c.shownPx.y)), kBlack);
  EXPECT_EQ(renderer->stats().drawCalls, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, UiFillTest,
    ::testing::Values(FillCase{"LeftToRight", ui::FillMethod::Horizontal, ui::FillOrigin::Start, {49, 30}, {50, 30}},
                      FillCase{"RightToLeft", ui::FillMethod::Horizontal, ui::FillOrigin::End, {50, 30}, {49, 30}},
                      FillCase{"BottomUp", ui::FillMethod::Vertical, ui::FillOrigin::Start, {50, 29}, {50, 30}},
                      FillCase{"TopDown", ui::FillMethod::Vertical, ui::FillOrigin::End, {50, 30}, {50, 29}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiDrawTest, ChildrenLaterSiblingsAndHigherCanvasesLieOver) {
  auto& top = MakeCanvas("Top");
  top.SetSortingOrder(1);
  MakeImage("TopImage", top, {150, 0}, {50, 50}, Color(0, 0, 1, 1));
  auto& canvas = MakeCanvas("Low");  // enabled after Top, but of a lower order
  auto& parent = MakeImage("Parent", canvas, {0, 0}, {200, 50}, Color(1, 0, 0, 1));
  MakeImage("Child", parent, {0, 0}, {50, 50}, Color(0, 1, 0, 1));
  MakeImage("Sibling", canvas, {100, 0}, {100, 50}, Color(0, 1, 0, 1));
  DrawFrame();
  EXPECT_EQ(At(10, 10), kGreen);   // the child over its parent
  EXPECT_EQ(At(60, 10), kRed);     // the parent alone
  EXPECT_EQ(At(110, 10), kGreen);  // a later sibling over the earlier one
  EXPECT_EQ(At(160, 10), kBlue);   // the higher canvas over the lower
  // Of equal orders, the canvas enabled last lies over.
  top.SetSortingOrder(0);
  DrawFrame();
  EXPECT_EQ(At(160, 10), kGreen);
  top.SetEnabled(false);
  top.SetEnabled(true);
  DrawFrame();
  EXPECT_EQ(At(160, 10), kBlue);
}

TEST_F(UiDrawTest, InactiveObjectsDisabledGraphicsAndCanvasesAreNotDrawn) {
  auto& canvas = MakeCanvas();
  auto& parent = MakeImage("Parent", canvas, {0, 0}, {100, 50}, Color(1, 0, 0, 1));
  auto& child = MakeImage("Child", parent, {0, 0}, {50, 50}, Color(0, 1, 0, 1));
  child.SetEnabled(false);
  DrawFrame();
  EXPECT_EQ(At(10, 10), kRed);
  parent.SetEnabled(false);  // its children still draw
  child.SetEnabled(true);
  DrawFrame();
  EXPECT_EQ(At(10, 10), kGreen);
  EXPECT_EQ(At(60, 10), kBlack);
  parent.gameObject().SetActive(false);
  DrawFrame();
  EXPECT_EQ(At(10, 10), kBlack);
  parent.gameObject().SetActive(true);
  canvas.SetEnabled(false);
  DrawFrame();
  EXPECT_EQ(At(10, 10), kBlack);
  EXPECT_EQ(renderer->stats().drawCalls, 0);
}

TEST_F(UiDrawTest, CanvasGroupAlphaMultipliesDownTheTree) {
  auto& canvas = MakeCanvas();
  auto& outer = MakeRect("Outer", canvas, {0, 0}, {200, 100});
  auto& outerGroup = outer.gameObject().AddComponent<ui::CanvasGroup>();
  outerGroup.SetAlpha(0.5f);
  MakeImage("Half", outer, {0, 0}, {50, 50}, Color::White());
  auto& inner = MakeRect("Inner", outer, {100, 0}, {100, 100});
  auto& innerGroup = inner.gameObject().AddComponent<ui::CanvasGroup>();
  innerGroup.SetAlpha(0.5f);
  MakeImage("Quarter", inner, {0, 0}, {50, 50}, Color(1, 1, 1, 0.5f));
  DrawFrame();
  EXPECT_NEAR(At(10, 10)[0], 128, 2);
  EXPECT_NEAR(At(110, 10)[0], 32, 2);  // 0.5 x 0.5 x the image's own 0.5
  EXPECT_EQ(At(10, 10)[3], 255);       // the frame stays opaque
  // A disabled group fades nothing.
  innerGroup.SetEnabled(false);
  DrawFrame();
  EXPECT_NEAR(At(110, 10)[0], 64, 2);
  // A group at 0 hides its whole subtree, whatever the groups below it say.
  innerGroup.SetEnabled(true);
  innerGroup.SetAlpha(1);
  outerGroup.SetAlpha(0);
  DrawFrame();
  EXPECT_EQ(At(10, 10), kBlack);
  EXPECT_EQ(At(110, 10), kBlack);
  EXPECT_EQ(renderer->stats().drawCalls, 0);
}

TEST_F(UiDrawTest, AGroupAboveANestedCanvasFadesIt) {
  auto& canvas = MakeCanvas();
  auto& faded = MakeRect("Faded", canvas, {0, 0}, {200, 100});
  faded.gameObject().AddComponent<ui::CanvasGroup>().SetAlpha(0.5f);
  auto& nested = world.Create("Nested", &faded.transform()).AddComponent<ui::Canvas>();
  nested.SetReferenceResolution({kWidthPx, kHeightPx});
  MakeImage("Inside", nested, {0, 0}, {50, 50}, Color::White());
  DrawFrame();
  EXPECT_NEAR(At(10, 10)[0], 128, 2);
}

TEST_F(UiDrawTest, MotionsMoveAndScaleWhatIsDrawn) {
  auto& canvas = MakeCanvas();
  auto& image = MakeImage("Moved", canvas, {0, 0}, {40, 40}, Color(1, 0, 0, 1));
  image.transform().SetLocalPosition({100, 20, 0});
  DrawFrame();
  EXPECT_EQ(At(101, 21), kRed);
  EXPECT_EQ(At(10, 10), kBlack);
  image.transform().SetLocalScale(Vector3::Zero());  // popped away
  DrawFrame();
  EXPECT_EQ(renderer->stats().drawCalls, 0);
}

TEST_F(UiDrawTest, QuadsSharingATextureShareADrawCall) {
  auto& canvas = MakeCanvas();
  for (int i = 0; i < 5; ++i) MakeImage("Image", canvas, {i * 20.0f, 0}, {10, 10}, Color(1, 0, 0, 1));
  DrawFrame();
  EXPECT_EQ(renderer->stats().drawCalls, 1);
  EXPECT_EQ(renderer->stats().triangles, 10);
  // A text between images needs its own texture, so the images after it start a new call.
  MakeText("Label", canvas, {0, 50}, {100, 40}, "Label", 20);
  MakeImage("After", canvas, {150, 50}, {10, 10}, Color(1, 0, 0, 1));
  DrawFrame();
  EXPECT_EQ(renderer->stats().drawCalls, 3);
}

TEST_F(UiDrawTest, KeepsNothingOfAWorldBetweenFrames) {
  auto& canvas = MakeCanvas();
  MakeImage("Red", canvas, {0, 0}, {50, 50}, Color(1, 0, 0, 1));
  MakeText("Label", canvas, {0, 50}, {200, 50}, "Label", 24);
  DrawFrame();
  world.Destroy(canvas.gameObject());
  world.loop().Tick();  // destruction is applied at the frame's end
  DrawFrame();
  EXPECT_EQ(At(10, 10), kBlack);
  EXPECT_EQ(renderer->stats().drawCalls, 0);
  {
    // Another world, gone after its frame, then this one again.
    ManualClock otherClock;
    World other{otherClock};
    other.scenes().CreateScene("Other");
    auto& otherCanvas = other.Create("Canvas").AddComponent<ui::Canvas>();
    auto& green = other.Create("Green", &otherCanvas.transform());
    green.AddComponent<ui::RectTransform>();
    green.AddComponent<ui::Image>().SetColor(Color(0, 1, 0, 1));
    renderer->Draw(other, kWidthPx, kHeightPx);
    EXPECT_EQ(renderer->stats().drawCalls, 1);
  }
  DrawFrame();
  EXPECT_EQ(renderer->stats().drawCalls, 0);
}

TEST_F(UiDrawTest, ASteadyUiDrawsWithoutAllocating) {
  auto& canvas = MakeCanvas();
  auto& bar = MakeImage("Bar", canvas, {0, 80}, {200, 20}, Color(1, 1, 1, 0.35f));
  auto& fill = MakeImage("Fill", bar, {0, 0}, {200, 20}, Color(1, 0.78f, 0.2f, 1));
  fill.SetType(ui::ImageType::Filled);
  auto& timer = MakeText("Timer", canvas, {0, 40}, {200, 40}, "0.00", 24);
  MakeText("Title", canvas, {0, 0}, {200, 40}, "Level 1", 24);
  // Warm: the scratch lists at their size, the texts' textures made, the driver's shaders built.
  for (int frame = 0; frame < 3; ++frame) {
    fill.SetFillAmount(0.1f * frame);
    DrawFrame();
  }
  const testing_support::AllocationScope allocations;
  for (int frame = 0; frame < 10; ++frame) {
    fill.SetFillAmount(0.05f * frame);
    timer.transform().SetLocalPosition({static_cast<float>(frame), 0, 0});
    DrawFrame();
  }
  EXPECT_EQ(allocations.count(), 0u);
  EXPECT_EQ(renderer->stats().drawCalls, 3);  // the images together, then a call for each text
}

TEST(UiRendererFonts, AMissingFontFolderOrFileIsAnErrorNamingIt) {
  struct Case {
    const char* what;
    std::string folder;
    std::string named;
  };
  engine::testing::TempFolder empty;
  const Case cases[] = {
      {"no folder", "/nonexistent/fonts", "/nonexistent/fonts"},
      {"no font in it", empty.Path().string(), (empty.Path() / "DejaVuSans.ttf").string()},
  };
  // The fonts are checked before anything touches OpenGL, so no window is needed.
  for (const Case& c : cases) {
    try {
      UiRenderer renderer(GlProfile::DesktopCore33, c.folder);
      ADD_FAILURE() << c.what << ": no error";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << c.what << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace engine
