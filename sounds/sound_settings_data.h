#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/audio_clip.h"

namespace sounds {

// The record "Settings/SoundSettingsData": the settings a first launch starts with, and the
// clips (synthesised, see SynthesisedClip) of the theme, of the tap on buttons and toggles and of
// the player's race.
struct SoundSettingsData {
  bool musicEnabled = true;
  bool soundEnabled = true;
  bool vibrationsEnabled = true;
  std::shared_ptr<const engine::AudioClip> music;  // none: no theme plays
  std::shared_ptr<const engine::AudioClip> tap;    // none: taps are silent
  // The player's race (RaceSounds); none: that moment is silent.
  std::shared_ptr<const engine::AudioClip> whoosh;  // a take-off
  std::shared_ptr<const engine::AudioClip> boost;   // a boost taken
  std::shared_ptr<const engine::AudioClip> crash;   // the rider's death
  std::shared_ptr<const engine::AudioClip> finish;  // the jingle of a win
};

// Every member may be left out (or the clips null) and keeps its default; one of the wrong kind
// throws nlohmann's exceptions, so the record loader names the file.
void from_json(const nlohmann::json& json, SoundSettingsData& data);

}  // namespace sounds
