#pragma once

#include "engine/math/vector2.h"

namespace engine {

// One finger on the screen as the touch events report it. Positions are pixels, origin at the
// bottom left of the screen.
struct Finger {
  int index = 0;                // the smallest index no other finger held when it landed
  Vector2 startScreenPosition;  // pixels, where it landed
  Vector2 screenPosition;       // pixels, now
  Vector2 lastScreenPosition;   // pixels, at the last frame's input stage (its first frame: where it landed)
  Vector2 scaledDelta;          // screenDelta() in density-independent pixels (see TouchInput)

  Vector2 screenDelta() const { return screenPosition - lastScreenPosition; }  // pixels since the last frame
};

}  // namespace engine
