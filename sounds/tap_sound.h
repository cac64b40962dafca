#pragma once

#include <memory>

#include "core/di/view.h"
#include "core/utils/scoped_listener.h"
#include "engine/audio/audio_clip.h"
#include "sounds/sound_settings.h"
#include "sounds/sounds.h"

namespace sounds {

// The tap of a control: overrideSound when set, else the settings record's tap, at full volume
// and pitch, the whole clip.
class TapSound : public di::View {
 public:
  std::shared_ptr<const engine::AudioClip> overrideSound;

  void Play();

 private:
  di::Inject<ISounds> sounds{this};
  di::Inject<SoundSettings> settings{this};
};

// Taps when the engine::ui::Button on its object is clicked.
class TapSoundButton : public TapSound {
 protected:
  void OnStart() override;

 private:
  core::ScopedListener<> click;
};

// Taps when the engine::ui::Toggle on its object changes.
class TapSoundToggle : public TapSound {
 protected:
  void OnStart() override;

 private:
  core::ScopedListener<bool> change;
};

}  // namespace sounds
