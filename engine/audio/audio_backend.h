#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

// Names a voice: one clip playing on the device. 0 is no voice.
using VoiceId = std::uint64_t;

// How a voice sounds. Sources tell the backend again whenever one of these changes.
struct VoiceSettings {
  float gain;   // linear: the source's volume times its mixer group's gain
  float pitch;  // playback rate: the source's pitch times the game's time scale
  bool loop;

  friend bool operator==(const VoiceSettings&, const VoiceSettings&) = default;
};

// What audio sources tell the output device. A backend mixes and plays its voices on its own
// clock; the sources keep the game's account of when a clip ends and stop the voice then.
// Called on the main thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts `clip` `offsetSeconds` into it; returns the new voice, never 0.
  virtual VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, float offsetSeconds,
                             const VoiceSettings& settings) = 0;
  virtual void UpdateVoice(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual void StopVoice(VoiceId voice) = 0;  // a voice already stopped is ignored
};

// The backend new voices start on: the one installed, else a process-wide null backend.
AudioBackend& CurrentAudioBackend();
// Installs the device's backend (nullptr: the null backend again). A voice stays on the backend it
// started on, so an installed backend must outlive every source that played through it.
// Main thread only.
void InstallAudioBackend(AudioBackend* backend);

}  // namespace engine
