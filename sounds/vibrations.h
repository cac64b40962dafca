#pragma once

#include <optional>

#include "core/di/injectable.h"
#include "core/utils/preferences_stored_value.h"
#include "engine/prefs/preferences.h"
#include "sdk/haptics/haptics_client.h"

namespace sounds {

// Haptic feedback, felt only while the player's setting "vibrations" is on.
class IVibrations {
 public:
  virtual ~IVibrations() = default;

  virtual bool Enabled() const = 0;
  virtual void SetEnabled(bool value) = 0;  // stored
  virtual void LightImpact() = 0;
  virtual void HeavyImpact() = 0;  // a plain vibration where the device cannot shape one
  virtual void SuccessImpact() = 0;
  // Reads the stored setting, storing `enabled` when it was never written.
  virtual void ApplyDefaultSettings(bool enabled) = 0;
};

class Vibrations : public IVibrations, public di::Injectable {
 public:
  bool Enabled() const override;
  void SetEnabled(bool value) override;
  void LightImpact() override;
  void HeavyImpact() override;
  void SuccessImpact() override;
  void ApplyDefaultSettings(bool enabled) override;

 private:
  // std::logic_error before ApplyDefaultSettings has made the setting.
  core::PreferencesStoredValue<bool>& Setting() const;

  di::Inject<engine::Preferences> preferences{this};
  di::Inject<sdk::HapticsClient> haptics{this};
  mutable std::optional<core::PreferencesStoredValue<bool>> enabled;
};

}  // namespace sounds
