#pragma once

#include "app/window_options.h"
#include "engine/math/rect.h"

namespace engine {
class Platform;
class SdlGlWindow;
}  // namespace engine

namespace vorpelquist {

// A desktop monitor's density where the display does not report one.
inline constexpr float kDefaultDesktopDpi = 96.0f;

// The screen the game draws on for a window's framebuffer: all of it, less the simulated notch
// and home bar. Insets larger than the screen are cut so that at least a row of pixels is left.
struct ScreenLayout {
  int widthPx;
  int heightPx;
  float dpi;
  engine::Rect safeAreaPx;  // origin bottom left, as the platform's
};
ScreenLayout LayOutScreen(int widthPx, int heightPx, float dpi, SafeAreaInsets insets);

// Tells the platform the window's current framebuffer (at start and after each resize), so the
// canvases rescale.
void ApplyWindowScreen(engine::Platform& platform, const engine::SdlGlWindow& window, SafeAreaInsets insets);

}  // namespace vorpelquist
