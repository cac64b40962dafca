/*
 * Turns held arrow keys into the press, moves and release of one finger, at most one of these per
 * Frame call; down and position carry the finger's state between calls.
 */
#include "app/keyboard_steering.h"

#include "engine/input/touch_input.h"
#include "engine/platform/platform.h"

namespace vorpelquist {

KeyboardSteering::KeyboardSteering(engine::TouchInput& input, const engine::Platform& platform)
    : platform(platform), finger(input) {}

void KeyboardSteering::Frame(float seconds, float bandCentreY) {
  if (!Steering()) {
    if (down) finger.Release(kFingerId);
    down = false;
    return;
  }
  const float width = static_cast<float>(platform.ScreenWidth());
  if (!down) {
    position = {width * 0.5f, bandCentreY};
    finger.Press(kFingerId, position);
    down = true;
    return;
  }
  const float direction = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
  // At the reference DPI a frame of 1/60 s moves the finger 8 pixels, at twice that DPI 16.
  const float pixels = direction * kScaledPixelsPerSecond * platform.Dpi() / engine::TouchInput::kReferenceDpi * seconds;
  // Tested before moving: on a 1000-pixel screen the finger stays within 50 to 950.
  if (position.x + pixels < width * 0.05f || position.x + pixels > width * 0.95f) {
    finger.Release(kFingerId);  // back at the centre on the next frame
    down = false;
    return;
  }
  position.x += pixels;
  finger.Move(kFingerId, position);
}

}  // namespace vorpelquist
