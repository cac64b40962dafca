#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/null_audio_backend.h"

namespace testing_support {

// A null backend that also remembers every voice it was asked to start, in order, so a test can
// tell which clips were heard after they have ended.
class RecordingAudioBackend : public engine::NullAudioBackend {
 public:
  struct Started {
    std::string clip;
    engine::VoiceSettings settings;
  };

  engine::VoiceId StartVoice(std::shared_ptr<const engine::AudioClip> clip, float offsetSeconds,
                             const engine::VoiceSettings& settings) override {
    started.push_back({clip ? clip->name() : std::string(), settings});
    return NullAudioBackend::StartVoice(std::move(clip), offsetSeconds, settings);
  }

  std::vector<std::string> StartedClips() const {
    std::vector<std::string> names;
    for (const Started& voice : started) names.push_back(voice.clip);
    return names;
  }

  std::vector<Started> started;
};

}  // namespace testing_support
