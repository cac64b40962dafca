#pragma once

#include <memory>
#include <vector>

#include "sdk/haptics/haptic_device.h"

namespace sdk {

// The game's haptic feedback. With a device (SDL's rumble, see sdl_haptic_device.h) it is felt;
// without one (headless, or no device that rumbles) each request is a no-op, logged the first
// time. Either way it keeps what it was asked, in order, so a run or a test can see it.
// Main thread only.
class HapticsClient {
 public:
  static constexpr int kHeavyVibrationMs = 60;  // the plain vibration standing in for a heavy impact

  explicit HapticsClient(std::unique_ptr<HapticDevice> device = nullptr);

  void LightImpact();
  // Falls back to a plain vibration on a device that cannot shape feedback.
  void HeavyImpact();
  void SuccessImpact();

  bool hasDevice() const { return device != nullptr; }
  const std::vector<HapticPattern>& requests() const { return asked; }  // every request, felt or not

 private:
  void NotFelt(HapticPattern pattern);

  std::unique_ptr<HapticDevice> device;
  std::vector<HapticPattern> asked;
  bool noOpLogged = false;
};

}  // namespace sdk
