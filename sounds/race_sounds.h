#pragma once

#include <memory>

#include "core/di/injectable.h"
#include "engine/audio/audio_clip.h"
#include "sounds/sound_settings.h"
#include "sounds/sounds.h"

namespace sounds {

// Moments of the player's race that are heard.
enum class RaceMoment { TakeOff, Boost, Crash, Finish };  // Boost: a forward boost or a fan's push

// What the race's views tell the sound; the sound module binds RaceSounds to it.
class IRaceSounds {
 public:
  virtual ~IRaceSounds() = default;
  virtual void Play(RaceMoment moment) = 0;
};

// Plays the settings record's clip of each moment (whoosh, boost, crash, finish) as a one-shot at
// full volume and pitch: silent while sounds are off or muted, and bent by the time scale as every
// one-shot is. A moment whose clip the record leaves out is silent.
class RaceSounds : public IRaceSounds, public di::Injectable {
 public:
  void Play(RaceMoment moment) override;

 private:
  di::Inject<ISounds> sounds{this};
  di::Inject<SoundSettings> settings{this};
};

}  // namespace sounds
