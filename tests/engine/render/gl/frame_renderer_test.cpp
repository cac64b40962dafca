/*
 * Renders whole frames, scene first and UI on top, into a small hidden window and reads single
 * pixels back to see which layer won. The fixture's flat lighting makes a surface show its
 * material's plain colour, so the checks can compare against exact colours. A typical test places
 * a large red wall, adds a green panel in the lower left corner, renders, then samples one pixel
 * inside the panel and one far outside it. The renderer's stats cover what pixels can't tell, such
 * as draw calls and the scene's own resolution.
 */
#include "engine/render/gl/frame_renderer.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "engine/render/gl/scene_renderer.h"
#include "engine/render/quality_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/engine/render/gl/render_fixture.h"

namespace engine {
namespace {

constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

class FrameRendererTest : public testing_support::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // A skip in the base SetUp returns from that function alone. Without this check the code below
    // would go on to use a window that may not exist.
    if (IsSkipped()) return;
    renderer = std::make_unique<FrameRenderer>(window->profile(), library, kDejaVuFolder);
    SceneRenderSettings& look = renderer->scene().settings();
    // Full ambient light and a black sun make shading independent of a face's direction.
    look.ambientColor = Color::White();
    look.lightColor = Color::Black();
  }

  // An ASSERT leaves this helper but not the calling test, so a GL error marks the test as failed
  // while its later checks still run.
  void Render() {
    renderer->Render(world, kWidthPx, kHeightPx);
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }

  // A green image over the lower left quarter of the screen (the headless phone's, stretched).
  void AddUi() {
    auto& canvas = world.Create("Canvas").AddComponent<ui::Canvas>();
    auto& rect = world.Create("Panel", &canvas.transform()).AddComponent<ui::RectTransform>();
    // With both anchors and the pivot at zero, the rectangle grows up and to the right from the
    // screen's lower left corner, and its size delta is its full size.
    rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
    rect.SetPivot(Vector2::Zero());
    rect.SetSizeDelta({540, 960});
    rect.gameObject().AddComponent<ui::Image>().SetColor(Color::Green());
  }

  std::unique_ptr<FrameRenderer> renderer;
};

TEST_F(FrameRendererTest, TheSceneIsSeenThroughTheFirstActiveEnabledCamera) {
  if (IsSkipped()) return;
  Box("Ahead", {0, 0, 5}, Paint(Color::Red()));
  Box("Behind", {0, 0, -5}, Paint(Color::Blue()));
  // Made after the fixture's camera and turned round, so it sees the blue box where the first one
  // sees the red.
  Camera& back = world.Create("BackCamera").AddComponent<Camera>();
  back.transform().SetRotation(Quaternion::Euler(0, 180, 0));
  struct Case {
    const char* what;
    bool firstEnabled, firstActive;
    Color seen;
  };
  const Case cases[] = {
      {"both live", true, true, Color::Red()},
      {"first disabled", false, true, Color::Blue()},
      {"first inactive", true, false, Color::Blue()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both switches are set in every round, so no case inherits the state of the one before.
    camera->SetEnabled(c.firstEnabled);
    camera->gameObject().SetActive(c.firstActive);
    Render();
    ExpectColor(Pixel(kWidthPx / 2, kHeightPx / 2), c.seen);
  }
}

TEST_F(FrameRendererTest, TheUiIsDrawnOverTheScene) {
  if (IsSkipped()) return;
  // A cube of size 10 centred at z = 8 has its front face at z = 3, reaching 5 units to each side
  // of the view's axis.
  Box("Wall", {0, 0, 8}, Paint(Color::Red()), 10);
  AddUi();
  Render();
  ExpectColor(Pixel(2, 2), Color::Green());
  ExpectColor(Pixel(kWidthPx - 2, kHeightPx - 2), Color::Red());
  EXPECT_EQ(renderer->stats().drawCalls, 3);  // the wall, the sky and the panel
}

// Each quality level draws the scene in its share of the pixels, stretched over the whole
// framebuffer; the UI keeps every pixel.
TEST_F(FrameRendererTest, TheSceneIsDrawnAtTheQualityLevelsResolutionAndStretchedOverTheFrame) {
  if (IsSkipped()) return;
  Box("Wall", {0, 0, 8}, Paint(Color::Red()), 10);
  AddUi();
  struct Case {
    int level, sceneWidthPx, sceneHeightPx;
  };
  // In a 96 x 64 window the levels give 48 x 32, 72 x 48 and 96 x 64, that is a half, three
  // quarters and all of each side.
  const Case cases[] = {{0, kWidthPx / 2, kHeightPx / 2}, {1, 72, 48}, {2, kWidthPx, kHeightPx}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    world.service<QualitySettings>().SetQualityLevel(c.level);
    Render();
    EXPECT_EQ(renderer->stats().sceneWidthPx, c.sceneWidthPx);
    EXPECT_EQ(renderer->stats().sceneHeightPx, c.sceneHeightPx);
    // At level 0 the scene is 48 x 32, so without stretching it could not reach pixel (94, 62).
    ExpectColor(Pixel(kWidthPx - 2, kHeightPx - 2), Color::Red());
    ExpectColor(Pixel(kWidthPx / 2, kHeightPx - 2), Color::Red());
    ExpectColor(Pixel(2, 2), Color::Green());
  }
}

TEST_F(FrameRendererTest, WithoutACameraOnlyTheClearColourAndTheUiAreDrawn) {
  if (IsSkipped()) return;
  Box("Wall", {0, 0, 8}, Paint(Color::Red()), 10);
  camera->gameObject().SetActive(false);
  AddUi();
  Render();
  ExpectColor(Pixel(2, 2), Color::Green());
  ExpectColor(Pixel(kWidthPx - 2, kHeightPx - 2), Color::Black());
  // The panel is the one draw: without a camera not even the sky is drawn.
  EXPECT_EQ(renderer->stats().drawCalls, 1);
}

TEST_F(FrameRendererTest, ReadPixelsGivesTheTopRowFirst) {
  if (IsSkipped()) return;
  camera->gameObject().SetActive(false);
  AddUi();  // green at the bottom left, black elsewhere
  Render();
  const std::vector<std::uint8_t> pixels = renderer->ReadPixels(kWidthPx, kHeightPx);
  ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidthPx * kHeightPx * 4));
  // OpenGL counts rows from the bottom, this buffer from the top. The bottom left pixel is row 63,
  // so its bytes start at 63 * 96 * 4 = 24192.
  const auto at = [&](int x, int rowFromTop) { return &pixels[(rowFromTop * kWidthPx + x) * 4]; };
  EXPECT_EQ(at(0, 0)[1], 0);                  // the top left: black
  EXPECT_EQ(at(0, kHeightPx - 1)[1], 255);    // the bottom left: green
  EXPECT_EQ(at(0, kHeightPx - 1)[3], 255);
  // Black at the bottom right shows that the rows were flipped without mirroring the columns.
  EXPECT_EQ(at(kWidthPx - 1, kHeightPx - 1)[1], 0);
  EXPECT_TRUE(renderer->ReadPixels(0, kHeightPx).empty());
}

}  // namespace
}  // namespace engine
