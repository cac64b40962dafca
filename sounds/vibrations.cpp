/*
 * Gates each haptic call on a stored flag that ApplyDefaultSettings creates, so that call has to
 * come before the others.
 */
#include "sounds/vibrations.h"

#include <stdexcept>

#include "engine/prefs/preferences.h"
#include "sdk/haptics/haptics_client.h"

namespace sounds {

core::PreferencesStoredValue<bool>& Vibrations::Setting() const {
  if (!enabled) throw std::logic_error("Vibrations: the setting \"vibrations\" is read before ApplyDefaultSettings");
  return *enabled;
}

bool Vibrations::Enabled() const { return Setting().Value(); }
void Vibrations::SetEnabled(bool value) { Setting().SetValue(value); }

void Vibrations::ApplyDefaultSettings(bool enabledByDefault) {
  // emplace destroys the value held before, so a reference from Setting() must not be kept across
  // a second call.
  enabled.emplace(*preferences, "vibrations", enabledByDefault);
}

void Vibrations::LightImpact() {
  if (Enabled()) haptics->LightImpact();
}

void Vibrations::HeavyImpact() {
  if (Enabled()) haptics->HeavyImpact();
}

void Vibrations::SuccessImpact() {
  if (Enabled()) haptics->SuccessImpact();
}

}  // namespace sounds
