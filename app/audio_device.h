#pragma once

#include <memory>

#include "engine/audio/sdl_audio_backend.h"

namespace vorpelquist {

// The device's sound for as long as it lives; the null backend (silence) where there is none, said
// once in the log. In a page the browser holds the sound back until the first tap.
class AudioDevice {
 public:
  AudioDevice();
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

 private:
  std::unique_ptr<engine::SdlAudioBackend> backend;
};

}  // namespace vorpelquist
