#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/sdl_gl_window.h"

namespace testing_support {

// A hidden window with a current OpenGL context, for tests that draw; the test skips, saying
// why, where no display can be opened (the test runner starts Xvfb when it finds one).
class GlWindowTest : public ::testing::Test {
 protected:
  void OpenWindow(int widthPx, int heightPx) {
    engine::SdlGlWindow::Options options;
    options.widthPx = widthPx;
    options.heightPx = heightPx;
    options.hidden = true;
    options.vsync = false;
    std::string whyNot;
    window = engine::SdlGlWindow::Open(options, whyNot);
    if (!window) GTEST_SKIP() << "no OpenGL window: " << whyNot;
  }

  std::unique_ptr<engine::SdlGlWindow> window;
};

}  // namespace testing_support
