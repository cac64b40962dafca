#pragma once

namespace sdk {

// The haptic feedbacks the game asks for.
enum class HapticPattern {
  LightImpact,  // a tap
  HeavyImpact,  // a thud
  Success,      // a short happy pattern
};

// A device that can be felt. Main thread only.
class HapticDevice {
 public:
  virtual ~HapticDevice() = default;
  // Plays a shaped feedback; false when the device cannot shape it (a plain vibration motor).
  virtual bool Play(HapticPattern pattern) = 0;
  // A plain vibration of `milliseconds`; false when the device has none.
  virtual bool Vibrate(int milliseconds) = 0;
};

}  // namespace sdk
