#pragma once

#include <map>
#include <memory>

#include "engine/audio/audio_backend.h"

namespace engine {

// The backend of headless runs: plays nothing, only keeps the voices it was told about and how
// they sound, so a run (or a test) can see what the device would be playing. Where in its clip a
// voice is, is the sources' own account on game time.
class NullAudioBackend : public AudioBackend {
 public:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float offsetSeconds;  // where in the clip it started
    VoiceSettings settings;
  };

  VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, float offsetSeconds,
                     const VoiceSettings& settings) override;
  void UpdateVoice(VoiceId voice, const VoiceSettings& settings) override;
  void StopVoice(VoiceId voice) override;

  const std::map<VoiceId, Voice>& voices() const { return playing; }  // the voices not stopped

 private:
  VoiceId lastId = 0;
  std::map<VoiceId, Voice> playing;
};

}  // namespace engine
