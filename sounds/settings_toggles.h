#pragma once

#include "sounds/settings_changed.h"
#include "sounds/sounds.h"
#include "sounds/toggle_action.h"
#include "sounds/vibrations.h"

namespace sounds {

// The toggles of the three sound settings. Each sets its setting and announces the change with
// SettingsChanged: "Music", "Sounds" or "Vibrations".
class MusicToggle : public ToggleAction {
 protected:
  bool InitialState() override { return sounds->MusicEnabled(); }
  void OnValueChanged(bool value) override;

 private:
  di::Inject<ISounds> sounds{this};
  di::Inject<SettingsChanged> settingsChanged{this};
};

class SoundToggle : public ToggleAction {
 protected:
  bool InitialState() override { return sounds->SoundsEnabled(); }
  void OnValueChanged(bool value) override;

 private:
  di::Inject<ISounds> sounds{this};
  di::Inject<SettingsChanged> settingsChanged{this};
};

class VibroToggle : public ToggleAction {
 protected:
  bool InitialState() override { return vibrations->Enabled(); }
  void OnValueChanged(bool value) override;

 private:
  di::Inject<IVibrations> vibrations{this};
  di::Inject<SettingsChanged> settingsChanged{this};
};

}  // namespace sounds
