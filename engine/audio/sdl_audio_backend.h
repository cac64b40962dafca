#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/audio/audio_backend.h"
#include "engine/audio/voice_mixer.h"

namespace engine {

// The device's backend: the default SDL audio device, float32 stereo at the device's rate, whose
// callback thread mixes the voices. Starts SDL's audio subsystem only, for as long as it lives.
// StartVoice/UpdateVoice/StopVoice are called on the main thread and reach the callback under a
// mutex held only to edit the voice list; a voice holds its clip, so a source may drop the clip
// while the device still plays it.
//
// Headless runs never open one. Where Open gives nullptr the game keeps the null backend and logs
// one warning, in these words: "No audio device ({0}): the game plays silently".
class SdlAudioBackend : public AudioBackend {
 public:
  // The open, playing device, or nullptr with `whyNot` set to SDL's reason (no audio driver, no
  // device).
  static std::unique_ptr<SdlAudioBackend> Open(std::string& whyNot);
  // Closes the device, which waits for the callback to return, before the voices go.
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  VoiceId StartVoice(std::shared_ptr<const AudioClip> clip, float offsetSeconds,
                     const VoiceSettings& settings) override;
  void UpdateVoice(VoiceId voice, const VoiceSettings& settings) override;
  void StopVoice(VoiceId voice) override;

  int frequency() const { return mixer.frequency(); }  // the device's frames per second
  // Stereo frames the callback has mixed so far; any thread.
  std::uint64_t framesMixed() const { return mixedFrames.load(std::memory_order_acquire); }

 private:
  static constexpr int kRequestedFrequencyHz = 48000;

  SdlAudioBackend() = default;
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t deviceId = 0;  // SDL_AudioDeviceID
  std::mutex lock;             // guards `mixer` between the main thread and the callback
  VoiceMixer mixer{kRequestedFrequencyHz};  // at the device's rate once it is open
  VoiceId lastId = 0;
  std::atomic<std::uint64_t> mixedFrames{0};
};

}  // namespace engine
