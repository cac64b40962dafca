#pragma once

#include "engine/audio/audio_mixer.h"
#include "engine/scene/component.h"
#include "engine/scene/template.h"

namespace engine {
class AudioSource;
}

namespace sounds {

// Where the game's sound comes out: the music source, the mixer with the exposed volumes "music"
// and "sound", and the template of one-shot sound objects, whose copies play under this object.
// It survives every scene change from its creation on. Put it in the "Loader" scene, so it
// exists before the sound services look for it.
class SoundsView : public engine::Component {
 public:
  static constexpr const char* kMusicParameter = "music";
  static constexpr const char* kSoundParameter = "sound";

  SoundsView();

  engine::AudioSource& source() const { return *music; }
  engine::AudioMixer& mixer() { return audioMixer; }
  const engine::Template& soundPrefab() const { return soundTemplate; }

  void Awake() override;

 private:
  engine::AudioMixer audioMixer;  // declared first: the sources sent to it go before it
  engine::AudioSource* music = nullptr;
  engine::Template soundTemplate;
};

}  // namespace sounds
