/*
 * Holds one process-wide backend pointer, not owned, and falls back to a null backend built on
 * first use.
 */
#include "engine/audio/audio_backend.h"

#include "engine/audio/null_audio_backend.h"

namespace engine {
namespace {

AudioBackend* installed = nullptr;

}  // namespace

AudioBackend& CurrentAudioBackend() {
  static NullAudioBackend fallback;
  return installed ? *installed : fallback;
}

void InstallAudioBackend(AudioBackend* backend) { installed = backend; }

}  // namespace engine
