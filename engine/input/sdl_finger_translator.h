#pragma once

#include "engine/input/finger_source.h"

union SDL_Event;

namespace engine {

class Platform;

// Feeds SDL's touch and mouse events to a TouchInput. Touch positions arrive normalised (0..1,
// origin top left) and become pixels of the platform's screen with y flipped; the left mouse
// button, and the motion while it is held, are one more finger (index 0 when no touch is down),
// its window position (in the desktop's units) scaled to the framebuffer's pixels. The
// mouse events SDL makes up from touches, and the touch events it makes up from the mouse, are
// skipped, so one contact is never two fingers. Finger ids of different touch devices are taken to be distinct.
class SdlFingerTranslator {
 public:
  SdlFingerTranslator(TouchInput& input, const Platform& platform);

  // True when the event was a touch or mouse event that became a report.
  bool Translate(const SDL_Event& event);
  // Framebuffer pixels per window unit: 1 unless the display is high-density (the front end sets
  // it from the window's sizes, at start and after each resize).
  void SetPixelsPerWindowUnit(float scale) { pixelsPerUnit = scale > 0 ? scale : 1; }

 private:
  Vector2 TouchPixels(float x, float y) const;
  Vector2 MousePixels(int x, int y) const;

  const Platform& screen;
  FingerSource touches;
  FingerSource mouse;
  float pixelsPerUnit = 1;
};

}  // namespace engine
