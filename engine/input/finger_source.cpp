/*
 * Turns a source's contacts into reports for a TouchInput, each stamped with the key the input
 * gave out at construction. Nothing changes at the time of the call.
 */
#include "engine/input/finger_source.h"

#include "engine/input/touch_input.h"

namespace engine {

FingerSource::FingerSource(TouchInput& input) : input(input), key(input.AddSource()) {}

// Uses the input, which must therefore still exist here.
FingerSource::~FingerSource() { input.ReleaseAll(key); }

void FingerSource::Press(std::int64_t fingerId, Vector2 screenPositionPx) {
  input.Submit({TouchInput::ReportKind::Press, key, fingerId, screenPositionPx});
}

void FingerSource::Move(std::int64_t fingerId, Vector2 screenPositionPx) {
  input.Submit({TouchInput::ReportKind::Move, key, fingerId, screenPositionPx});
}

void FingerSource::Release(std::int64_t fingerId) {
  input.Submit({TouchInput::ReportKind::Release, key, fingerId, {}});
}

}  // namespace engine
