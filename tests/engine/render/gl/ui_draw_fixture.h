#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/input/touch_input.h"
#include "engine/loop/clock.h"
#include "engine/platform/platform.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/render_stats.h"
#include "engine/render/gl/ui_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/gl_window.h"

namespace engine::testing_support {

inline constexpr const char* kDejaVuFolder = "/usr/share/fonts/truetype/dejavu";

using Pixel = std::array<std::uint8_t, 4>;

// The framebuffer's pixel at (x, y), origin bottom left as the UI's.
inline Pixel At(int x, int y) {
  Pixel pixel{};
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
  return pixel;
}

// A hidden window of kWidthPx x kHeightPx whose size is the UI's screen, a UiRenderer on it, and
// canvases whose reference resolution is that screen, so a canvas unit is a pixel.
class UiDrawTest : public ::testing_support::GlWindowTest {
 protected:
  static constexpr int kWidthPx = 200;
  static constexpr int kHeightPx = 100;

  void SetUp() override {
    OpenWindow(kWidthPx, kHeightPx);
    if (IsSkipped()) return;
    world.scenes().CreateScene("Test");
    platform.SetScreen(kWidthPx, kHeightPx, 160, {0, 0, kWidthPx, kHeightPx});
    ui::UiSystem::Of(world).Attach(platform, input);
    renderer = std::make_unique<UiRenderer>(window->profile(), kDejaVuFolder);
  }

  void TearDown() override { renderer.reset(); }  // while the context is still there

  ui::Canvas& MakeCanvas(const std::string& name = "Canvas") {
    auto& canvas = world.Create(name).AddComponent<ui::Canvas>();
    canvas.SetReferenceResolution({kWidthPx, kHeightPx});
    return canvas;
  }

  // A rect pivoted at its bottom left corner, at `position` from its parent's (canvas units).
  ui::RectTransform& MakeRect(const std::string& name, Component& parent, Vector2 position, Vector2 size) {
    auto& rect = world.Create(name, &parent.transform()).AddComponent<ui::RectTransform>();
    rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
    rect.SetPivot(Vector2::Zero());
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
  }

  ui::Image& MakeImage(const std::string& name, Component& parent, Vector2 position, Vector2 size, Color color) {
    auto& image = MakeRect(name, parent, position, size).gameObject().AddComponent<ui::Image>();
    image.SetColor(color);
    return image;
  }

  ui::Text& MakeText(const std::string& name, Component& parent, Vector2 position, Vector2 size, std::string text,
                     float fontSize) {
    auto& label = MakeRect(name, parent, position, size).gameObject().AddComponent<ui::Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(Color::White());
    return label;
  }

  // A black framebuffer with the UI drawn over it.
  void DrawFrame() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer->Draw(world, kWidthPx, kHeightPx);
  }

  engine::testing::TempFolder dataFolder;
  Platform platform{dataFolder.Path()};
  ManualClock clock;
  World world{clock};
  TouchInput input{world.loop(), platform};
  std::unique_ptr<UiRenderer> renderer;
};

}  // namespace engine::testing_support
