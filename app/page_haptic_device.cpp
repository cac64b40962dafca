/*
 * Plays haptic patterns through the browser's vibration call, as lists of milliseconds that
 * alternate on and off. The page is asked whether it can vibrate before a device is made, so
 * callers must expect null.
 */
#include "app/page_haptic_device.h"

#include <array>
#include <span>

#include "app/page_calls.h"

namespace vorpelquist {
namespace {

class PageVibration final : public sdk::HapticDevice {
 public:
  bool Play(sdk::HapticPattern pattern) override {
    static constexpr std::array<int, 1> kLight{15};
    static constexpr std::array<int, 1> kHeavy{45};
    static constexpr std::array<int, 3> kSuccess{20, 60, 30};  // on, off, on (milliseconds)
    switch (pattern) {
      case sdk::HapticPattern::LightImpact: return Buzz(kLight);
      case sdk::HapticPattern::HeavyImpact: return Buzz(kHeavy);
      case sdk::HapticPattern::Success: return Buzz(kSuccess);
    }
    // Reached only by a value outside the named patterns, which counts as not played.
    return false;
  }
  bool Vibrate(int milliseconds) override { return Buzz(std::array<int, 1>{milliseconds}); }

 private:
  static bool Buzz(std::span<const int> pattern) {
    return vq_vibrate(pattern.data(), static_cast<int>(pattern.size())) != 0;
  }
};

}  // namespace

std::unique_ptr<sdk::HapticDevice> OpenPageHapticDevice() {
  if (vq_can_vibrate() == 0) return nullptr;
  return std::make_unique<PageVibration>();
}

}  // namespace vorpelquist
