#pragma once

#include <string_view>

namespace vorpelquist {

// Whether a window would be seen: the environment names an X or Wayland display and does not send
// SDL to a video driver that draws nowhere. Each argument is the variable's value, null when
// unset. Decided before SDL's video starts, since a headless run must never start it.
bool EnvironmentHasDisplay(const char* display, const char* waylandDisplay, const char* sdlVideoDriver);
// The same from this process's environment.
bool EnvironmentHasDisplay();

// SDL's video drivers that open windows no one sees ("offscreen" renders through EGL, which SDL
// falls back to without a display).
bool IsInvisibleVideoDriver(std::string_view driver);

}  // namespace vorpelquist
