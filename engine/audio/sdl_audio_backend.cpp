#include "engine/audio/sdl_audio_backend.h"

#include <span>
#include <utility>
#include <vector>

#include <SDL.h>

namespace engine {
namespace {

constexpr int kChannels = 2;
constexpr Uint16 kBufferFrames = 1024;  // about 21 ms at 48 kHz: short enough for a tap to feel direct

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& whyNot) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    whyNot = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
  SDL_AudioSpec wanted{};
  wanted.freq = kRequestedFrequencyHz;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = kChannels;
  wanted.samples = kBufferFrames;
  wanted.callback = &SdlAudioBackend::Callback;
  wanted.userdata = backend.get();
  SDL_AudioSpec obtained{};
  // SDL converts to the device's format and channels; the rate is the device's, the mixer resamples.
  const SDL_AudioDeviceID device =
      SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device == 0) {
    whyNot = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  backend->deviceId = device;
  {
    // The device opens paused, so the callback has not run yet; the lock still orders this write
    // before the callback's first read.
    std::lock_guard guard(backend->lock);
    backend->mixer = VoiceMixer(obtained.freq);
  }
  SDL_PauseAudioDevice(device, 0);
  return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
  if (deviceId == 0) return;
  SDL_CloseAudioDevice(deviceId);  // returns once the callback thread has stopped
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceId SdlAudioBackend::StartVoice(std::shared_ptr<const AudioClip> clip, float offsetSeconds,
                                    const VoiceSettings& settings) {
  std::vector<std::shared_ptr<const AudioClip>> ended;  // released after the lock
  std::lock_guard guard(lock);
  mixer.TakeEnded(ended);
  mixer.Start(++lastId, std::move(clip), offsetSeconds, settings);
  return lastId;
}

void SdlAudioBackend::UpdateVoice(VoiceId voice, const VoiceSettings& settings) {
  std::lock_guard guard(lock);
  mixer.Update(voice, settings);
}

void SdlAudioBackend::StopVoice(VoiceId voice) {
  std::shared_ptr<const AudioClip> clip;  // released after the lock
  std::lock_guard guard(lock);
  clip = mixer.Stop(voice);
}

void SdlAudioBackend::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto& backend = *static_cast<SdlAudioBackend*>(self);
  const auto samples = static_cast<std::size_t>(bytes) / sizeof(float);
  {
    std::lock_guard guard(backend.lock);
    backend.mixer.Mix(std::span<float>(reinterpret_cast<float*>(stream), samples));
  }
  backend.mixedFrames.fetch_add(samples / kChannels, std::memory_order_release);
}

}  // namespace engine
