/*
 * Decides from three environment variables whether a window could be seen; an SDL driver that
 * draws nowhere wins over a display that is set.
 */
#include "app/display_detection.h"

#include <cstdlib>

namespace vorpelquist {
namespace {

// An empty variable counts as unset, so "DISPLAY=" names no display.
bool Set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

bool EnvironmentHasDisplay(const char* display, const char* waylandDisplay, const char* sdlVideoDriver) {
  if (Set(sdlVideoDriver) && IsInvisibleVideoDriver(sdlVideoDriver)) return false;
  return Set(display) || Set(waylandDisplay);
}

bool EnvironmentHasDisplay() {
  return EnvironmentHasDisplay(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("SDL_VIDEODRIVER"));
}

bool IsInvisibleVideoDriver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

}  // namespace vorpelquist
