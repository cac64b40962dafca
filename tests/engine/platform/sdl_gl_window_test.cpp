/*
 * Opens real windows with an OpenGL context and checks their size, drawing, display density and
 * fullscreen switch. OpenWindow can end in a skip, so each test looks at IsSkipped after opening
 * and returns before it uses the window.
 */
#include <array>
#include <cstdint>
#include <string>

#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "tests/support/gl_window.h"

namespace engine {
namespace {

class SdlGlWindowTest : public testing_support::GlWindowTest {};

TEST_F(SdlGlWindowTest, DrawsIntoAFramebufferOfTheWindowsSize) {
  OpenWindow(64, 48);
  // A skip raised inside a helper leaves only the helper, so the test has to return by itself.
  if (IsSkipped()) return;
  EXPECT_EQ(window->DrawableWidth(), 64);
  EXPECT_EQ(window->DrawableHeight(), 48);
  glClearColor(1, 0.5f, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  std::array<std::uint8_t, 4> pixel{};
  glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
  EXPECT_EQ(pixel[0], 255);
  // 0.5 of 255 is 127.5, which may be stored as 127 or 128.
  EXPECT_NEAR(pixel[1], 128, 1);
  EXPECT_EQ(pixel[2], 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(SdlGlWindowTest, AnotherWindowOpensOnceTheFirstIsGone) {
  OpenWindow(32, 32);
  if (IsSkipped()) return;
  // Destroys the first window before the second is opened, so the two never exist together.
  window.reset();
  OpenWindow(16, 16);
  if (IsSkipped()) return;
  EXPECT_EQ(window->DrawableWidth(), 16);
}

TEST_F(SdlGlWindowTest, TheWindowsSizeIsInDesktopUnitsAndItsDisplayHasADensity) {
  OpenWindow(96, 72);
  if (IsSkipped()) return;
  EXPECT_EQ(window->WindowWidth(), 96);
  EXPECT_EQ(window->WindowHeight(), 72);
  // The framebuffer has at least a pixel per unit; more on a high-density display.
  EXPECT_GE(window->DrawableWidth(), 96);
  // A display that reports no density (Xvfb) gets the fallback; one that does, its own.
  const float reported = window->DisplayDpi(-1);
  // The argument comes back when no density is known, so -1, which no display could report, tells
  // the two cases apart.
  if (reported == -1)
    EXPECT_EQ(window->DisplayDpi(77), 77);
  else
    EXPECT_GT(reported, 0);
}

TEST_F(SdlGlWindowTest, FullscreenGoesOnAndOffAgain) {
  OpenWindow(64, 64);
  if (IsSkipped()) return;
  std::string whyNot;
  EXPECT_FALSE(window->IsFullscreen());
  ASSERT_TRUE(window->SetFullscreen(true, whyNot)) << whyNot;
  EXPECT_TRUE(window->IsFullscreen());
  ASSERT_TRUE(window->SetFullscreen(false, whyNot)) << whyNot;
  EXPECT_FALSE(window->IsFullscreen());
}

}  // namespace
}  // namespace engine
