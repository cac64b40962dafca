/*
 * Sets up the mixer's two groups, the template for one-shot sounds and the looping music source.
 * The source exists only after Awake, so source() must not be called earlier.
 */
#include "sounds/sounds_view.h"

#include "core/utils/extensions.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "sounds/sound_object.h"

namespace sounds {

SoundsView::SoundsView()
    : soundTemplate("SoundObject", [this](engine::GameObject& root) {
        // The source is added before SoundObject, whose Awake looks for it.
        auto& source = root.AddComponent<engine::AudioSource>();
        // The group is added in the constructor's body, so this builder must not run before then.
        source.SetOutputGroup(audioMixer.FindGroup("Sounds"));
        root.AddComponent<SoundObject>();
      }) {
  audioMixer.AddGroup("Music", kMusicParameter);
  audioMixer.AddGroup("Sounds", kSoundParameter);
}

void SoundsView::Awake() {
  music = &core::AddOrGetComponent<engine::AudioSource>(gameObject());
  music->SetLoop(true);
  music->SetOutputGroup(audioMixer.FindGroup("Music"));
  world().DontDestroyOnLoad(gameObject());
}

}  // namespace sounds
