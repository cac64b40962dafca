/*
 * Opens the SDL sound backend and installs it for the object's lifetime; the engine gets a raw
 * pointer, so the destructor uninstalls it before the unique_ptr frees it.
 */
#include "app/audio_device.h"

#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/log/log.h"

namespace vorpelquist {

AudioDevice::AudioDevice() {
  std::string whyNot;
  backend = engine::SdlAudioBackend::Open(whyNot);
  if (!backend) {
    engine::Log::Warning("No audio device ({0}): the game plays silently", whyNot);
    return;
  }
  engine::InstallAudioBackend(backend.get());
}

AudioDevice::~AudioDevice() {
  if (backend) engine::InstallAudioBackend(nullptr);
}

}  // namespace vorpelquist
