/*
 * Turns a window's framebuffer and insets into the platform's screen, the bottom inset taking its
 * share before the top one.
 */
#include "app/desktop_screen.h"

#include <algorithm>

#include "engine/platform/platform.h"
#include "engine/platform/sdl_gl_window.h"

namespace vorpelquist {

ScreenLayout LayOutScreen(int widthPx, int heightPx, float dpi, SafeAreaInsets insets) {
  // Needs a height of at least 1, or the clamp's bounds would cross; the caller below returns
  // early on an empty framebuffer. With height 100, bottom 80 and top 50, the top is cut to 19 and
  // one row remains.
  const int bottom = std::clamp(insets.bottomPx, 0, heightPx - 1);
  const int top = std::clamp(insets.topPx, 0, heightPx - 1 - bottom);
  return {widthPx, heightPx, dpi,
          engine::Rect(0, static_cast<float>(bottom), static_cast<float>(widthPx),
                       static_cast<float>(heightPx - top - bottom))};
}

void ApplyWindowScreen(engine::Platform& platform, const engine::SdlGlWindow& window, SafeAreaInsets insets) {
  // A minimised window may report an empty framebuffer: the game keeps the last real one.
  const int width = window.DrawableWidth(), height = window.DrawableHeight();
  if (width <= 0 || height <= 0) return;
  const ScreenLayout layout = LayOutScreen(width, height, window.DisplayDpi(kDefaultDesktopDpi), insets);
  platform.SetScreen(layout.widthPx, layout.heightPx, layout.dpi, layout.safeAreaPx);
}

}  // namespace vorpelquist
