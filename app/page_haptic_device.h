#pragma once

#include <memory>

#include "sdk/haptics/haptic_device.h"

namespace vorpelquist {

// Haptic feedback in a page: the browser's vibration (a phone's motor), the impacts told apart by
// their lengths. None where the browser cannot vibrate (desktop browsers, iOS).
std::unique_ptr<sdk::HapticDevice> OpenPageHapticDevice();

}  // namespace vorpelquist
