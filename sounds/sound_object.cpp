/*
 * Counts down a one-shot sound and destroys its object at the end.
 */
#include "sounds/sound_object.h"

#include "engine/audio/audio_source.h"
#include "engine/loop/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace sounds {

void SoundObject::Awake() { source = GetComponent<engine::AudioSource>(); }

void SoundObject::Update() {
  // Tested before this frame's time is taken off, so expiry is noticed one update later.
  if (removeOnEnd && (!source || !source->isPlaying() || time <= 0)) world().Destroy(gameObject());
  time -= engine::Component::time().deltaTime();
}

}  // namespace sounds
