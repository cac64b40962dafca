#pragma once

#include <memory>

#include "sdk/haptics/haptic_device.h"

namespace sdk {

// Whether the process runs in a display session (an X11 or Wayland display), the only place a
// desktop front end opens SDL's devices.
bool HasDisplaySession();

// SDL's rumble: the first game controller that rumbles (two motors, so impacts are shaped), else
// the first haptic device with a plain rumble. Initialises SDL's haptic and game-controller
// subsystems only in a display session; nullptr, logged, when there is none or no device rumbles.
std::unique_ptr<HapticDevice> OpenSdlHapticDevice();

}  // namespace sdk
