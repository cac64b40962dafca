#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/audio_clip.h"

namespace sounds {

// A clip made by the game itself rather than recorded: a melody of sine notes, each with short
// fades so notes join without clicks. Records describe clips this way (SoundSettingsData).
struct SynthesisedClip {
  static constexpr int kMinSampleRateHz = 8000;
  static constexpr int kMaxSampleRateHz = 48000;
  static constexpr std::size_t kMaxNotes = 1024;
  static constexpr double kMaxSeconds = 30;  // the whole clip: 30 s at 48 kHz is under 6 MB
  static constexpr double kMinFrequencyHz = 20;
  static constexpr double kMaxFrequencyHz = 20000;

  struct Note {
    double frequencyHz = 0;  // 0 is a rest
    double seconds = 0;
  };

  std::string name;
  int sampleRateHz = 22050;
  float volume = 0.5f;  // 0..1, the peak of every note
  std::vector<Note> notes;

  // The samples, mono, at sampleRateHz.
  std::shared_ptr<const engine::AudioClip> Render() const;
};

// Reads {"name": text, "sampleRateHz": integer, "volume": number, "notes": [[frequencyHz, seconds],
// ...]} within the limits above ("sampleRateHz" and "volume" may be left out). Throws nlohmann's
// exceptions, naming the member, so the record loader names the file.
void from_json(const nlohmann::json& json, SynthesisedClip& clip);

}  // namespace sounds
