#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/audio_clip.h"

namespace sounds {

// A clip made by the game itself rather than recorded: a run of notes, each a waveform at a pitch
// that may glide to another, shaped by a linear fade in and out. Records describe clips this way
// (SoundSettingsData). Rendering is deterministic: noise comes from a fixed seed, so a clip sounds
// the same on every start.
struct SynthesisedClip {
  static constexpr int kMinSampleRateHz = 8000;
  static constexpr int kMaxSampleRateHz = 48000;
  static constexpr std::size_t kMaxNotes = 1024;
  static constexpr double kMaxSeconds = 30;  // the whole clip: 30 s at 48 kHz is under 6 MB
  static constexpr double kMinFrequencyHz = 20;
  static constexpr double kMaxFrequencyHz = 20000;
  static constexpr double kFadeSeconds = 0.005;  // a note's default fades: enough to join without clicks

  enum class Wave { Sine, Square, Triangle, Noise };

  struct Note {
    double frequencyHz = 0;  // 0 is a rest; for noise, the cut-off of its low-pass filter
    double seconds = 0;
    Wave wave = Wave::Sine;
    double toFrequencyHz = 0;  // where the pitch glides to by the note's end; 0: it stays
    double attackSeconds = kFadeSeconds;   // the fade in
    double releaseSeconds = kFadeSeconds;  // the fade out; a whole note's length is a decay
  };

  std::string name;
  int sampleRateHz = 22050;
  float volume = 0.5f;  // 0..1, the peak of every note
  std::vector<Note> notes;

  // The samples, mono, at sampleRateHz.
  std::shared_ptr<const engine::AudioClip> Render() const;
};

// Reads {"name": text, "sampleRateHz": integer, "volume": number, "notes": [note, ...]} within the
// limits above ("sampleRateHz" and "volume" may be left out). A note is [frequencyHz, seconds] (a
// sine), or {"hz": number, "seconds": number, "wave": "sine" | "square" | "triangle" | "noise",
// "toHz": number, "attackSeconds": number, "releaseSeconds": number}, all but "hz" and "seconds"
// optional, the fades together no longer than the note (one left out takes what the other leaves,
// up to kFadeSeconds). Throws nlohmann's exceptions, naming the
// member, so the record loader names the file.
void from_json(const nlohmann::json& json, SynthesisedClip& clip);

}  // namespace sounds
