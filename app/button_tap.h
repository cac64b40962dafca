#pragma once

#include <cstdint>

#include "engine/input/finger_source.h"
#include "engine/input/touch_input.h"

namespace engine::ui {
class Button;
}

namespace vorpelquist {

// Taps buttons as a person does: a finger put down at the centre of the button's rect on the
// screen and lifted on a later frame, so the UI's own pointer events decide what the tap does.
class ButtonTap {
 public:
  // The finger is the input's until this goes, which must happen before `input` does.
  explicit ButtonTap(engine::TouchInput& input) : finger(input) {}

  // Puts the finger down on `button`; false, and nothing pressed, when the button has no place on
  // the screen (no canvas above it, an empty rect) or the finger is already down.
  bool Press(const engine::ui::Button& button);
  void Release();
  bool IsDown() const { return down; }

 private:
  static constexpr std::int64_t kFingerId = 2;  // the steering finger is another
  engine::FingerSource finger;
  bool down = false;
};

}  // namespace vorpelquist
