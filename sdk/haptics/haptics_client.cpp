/*
 * Passes the game's haptic requests to a device, if there is one, and remembers each request. A
 * request is recorded first, then tried, and NotFelt logs the first one that could not be played.
 */
#include "sdk/haptics/haptics_client.h"

#include "engine/log/log.h"

namespace sdk {
namespace {

const char* NameOf(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::LightImpact: return "light impact";
    case HapticPattern::HeavyImpact: return "heavy impact";
    case HapticPattern::Success: return "success";
  }
  // Reached only by a value outside the enumerators.
  return "feedback";
}

}  // namespace

HapticsClient::HapticsClient(std::unique_ptr<HapticDevice> device) : device(std::move(device)) {}

void HapticsClient::LightImpact() {
  asked.push_back(HapticPattern::LightImpact);
  if (!device || !device->Play(HapticPattern::LightImpact)) NotFelt(HapticPattern::LightImpact);
}

void HapticsClient::HeavyImpact() {
  asked.push_back(HapticPattern::HeavyImpact);
  // The order matters: the plain vibration is tried only after Play has returned false, so a
  // device that shapes the impact does not also vibrate.
  if (!device || !(device->Play(HapticPattern::HeavyImpact) || device->Vibrate(kHeavyVibrationMs)))
    NotFelt(HapticPattern::HeavyImpact);
}

void HapticsClient::SuccessImpact() {
  asked.push_back(HapticPattern::Success);
  if (!device || !device->Play(HapticPattern::Success)) NotFelt(HapticPattern::Success);
}

void HapticsClient::NotFelt(HapticPattern pattern) {
  // Once: a headless race asks for many, and each would say the same.
  if (noOpLogged) return;
  // Shared by the three patterns: after an unfelt light impact, an unfelt success logs nothing.
  noOpLogged = true;
  engine::Log::Info("Haptics: no device can play a {0}; haptic feedback is not felt", NameOf(pattern));
}

}  // namespace sdk
