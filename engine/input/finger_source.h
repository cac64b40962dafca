#pragma once

#include <cstdint>

#include "engine/math/vector2.h"

namespace engine {

class TouchInput;

// Reports contacts to a TouchInput: a device's event translator, a test, the autopilot. Finger ids
// are the source's own; reports wait for the next Input stage and apply in the order made.
// Destroying a source lifts its fingers still down. A source must not outlive its input.
class FingerSource {
 public:
  explicit FingerSource(TouchInput& input);
  ~FingerSource();
  FingerSource(const FingerSource&) = delete;
  FingerSource& operator=(const FingerSource&) = delete;

  void Press(std::int64_t fingerId, Vector2 screenPositionPx);  // for a finger already down: a move
  void Move(std::int64_t fingerId, Vector2 screenPositionPx);   // ignored unless the finger is down
  void Release(std::int64_t fingerId);                          // ignored unless the finger is down

 private:
  TouchInput& input;
  int key;  // tells this source's fingers from other sources' with the same ids
};

}  // namespace engine
