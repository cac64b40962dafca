#pragma once

#include <cstdint>

#include "engine/input/finger_source.h"
#include "engine/math/vector2.h"

namespace engine {
class Platform;
class TouchInput;
}  // namespace engine

namespace vorpelquist {

// The arrow keys steering as a held finger would, for a player at a keyboard: while an arrow is
// held a finger is down at the steering band's centre and slides sideways at a steady speed; it
// is lifted when no arrow is held, and lifted and put back at the centre when it nears the
// screen's edge, as a thumb runs out of screen. Both arrows held keep it still.
class KeyboardSteering {
 public:
  // Density-independent pixels a second: an inch of drag in a third of a second.
  static constexpr float kScaledPixelsPerSecond = 480;

  KeyboardSteering(engine::TouchInput& input, const engine::Platform& platform);

  void SetLeft(bool held) { left = held; }
  void SetRight(bool held) { right = held; }
  bool Steering() const { return left || right; }

  // Reports the finger for a frame `seconds` long (real seconds, the loop's unscaled delta);
  // `bandCentreY` is the steering band's middle, in pixels from the bottom.
  void Frame(float seconds, float bandCentreY);

 private:
  static constexpr std::int64_t kFingerId = 0;

  const engine::Platform& platform;
  engine::FingerSource finger;
  bool left = false;
  bool right = false;
  bool down = false;
  engine::Vector2 position;  // pixels, origin bottom left
};

}  // namespace vorpelquist
