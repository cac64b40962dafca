/*
 * Passes a toggle's new value to its service before announcing it, so listeners of SettingsChanged
 * run after the setting has been made.
 */
#include "sounds/settings_toggles.h"

namespace sounds {

void MusicToggle::OnValueChanged(bool value) {
  sounds->SetMusicEnabled(value);
  settingsChanged->Dispatch("Music", value);
}

void SoundToggle::OnValueChanged(bool value) {
  sounds->SetSoundsEnabled(value);
  settingsChanged->Dispatch("Sounds", value);
}

void VibroToggle::OnValueChanged(bool value) {
  vibrations->SetEnabled(value);
  settingsChanged->Dispatch("Vibrations", value);
}

}  // namespace sounds
