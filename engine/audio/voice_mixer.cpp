/*
 * Mixes voices into interleaved stereo, resampling each from its clip's rate to the device's by
 * linear interpolation. Start places a voice at a fractional clip frame, and Mix advances it and
 * marks it ended. Ended voices keep their clips until TakeEnded or Stop hands them over, so mixing
 * itself never frees one. There is no locking here: callers on several threads must serialise
 * their calls.
 */
#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>

#include "engine/audio/audio_clip.h"

namespace engine {
namespace {

// Room for the voices a game plays at once, so starting one seldom reallocates.
constexpr std::size_t kReservedVoices = 64;

// A clip made from a length alone has 0 channels, so it counts as 0 frames and no division takes
// place.
std::size_t FrameCount(const AudioClip& clip) {
  return clip.channels() > 0 ? clip.samples().size() / static_cast<std::size_t>(clip.channels()) : 0;
}

}  // namespace

VoiceMixer::VoiceMixer(int frequencyHz) : deviceFrequencyHz(frequencyHz) {
  if (frequencyHz <= 0)
    throw std::invalid_argument(fmt::format("VoiceMixer expects a positive rate, got {} Hz", frequencyHz));
  voices.reserve(kReservedVoices);
}

void VoiceMixer::Start(VoiceId id, std::shared_ptr<const AudioClip> clip, float offsetSeconds,
                       const VoiceSettings& settings) {
  const std::size_t frames = clip ? FrameCount(*clip) : 0;
  // A negative offset starts at frame 0.
  double frame = clip && frames > 0 ? std::max(0.0, static_cast<double>(offsetSeconds) * clip->frequency()) : 0;
  if (settings.loop && frames > 0) frame = std::fmod(frame, static_cast<double>(frames));
  // Voices that have not ended keep frame below the clip's frame count, which MixVoice relies on
  // when indexing. An infinite offset on a looping clip makes fmod give NaN, and the negated test
  // counts that as ended.
  const bool ended = frames == 0 || !(frame < static_cast<double>(frames));
  voices.push_back({id, std::move(clip), settings, frame, ended});
}

void VoiceMixer::Update(VoiceId id, const VoiceSettings& settings) {
  if (Voice* voice = Find(id)) voice->settings = settings;
}

std::shared_ptr<const AudioClip> VoiceMixer::Stop(VoiceId id) {
  Voice* voice = Find(id);
  if (!voice) return nullptr;
  // Taken out before the last voice overwrites this slot, so the caller decides when the clip is
  // released. The order of voices is not kept, which a sum does not need.
  std::shared_ptr<const AudioClip> clip = std::move(voice->clip);
  *voice = std::move(voices.back());
  voices.pop_back();
  return clip;
}

void VoiceMixer::TakeEnded(std::vector<std::shared_ptr<const AudioClip>>& clips) {
  std::erase_if(voices, [&](Voice& voice) {
    if (voice.ended) clips.push_back(std::move(voice.clip));
    return voice.ended;
  });
}

bool VoiceMixer::playing(VoiceId id) const {
  return std::any_of(voices.begin(), voices.end(),
                     [&](const Voice& voice) { return voice.id == id && !voice.ended; });
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
  auto found = std::find_if(voices.begin(), voices.end(), [&](const Voice& voice) { return voice.id == id; });
  return found == voices.end() ? nullptr : &*found;
}

void VoiceMixer::Mix(std::span<float> stereo) {
  std::fill(stereo.begin(), stereo.end(), 0.0f);
  for (Voice& voice : voices)
    if (!voice.ended) MixVoice(voice, stereo);
  // Clamped once after the sum: 0.8 + 0.8 - 0.7 comes out as 0.9, where clamping after each voice
  // would give 0.3.
  for (float& sample : stereo) sample = std::clamp(sample, -1.0f, 1.0f);
}

void VoiceMixer::MixVoice(Voice& voice, std::span<float> stereo) const {
  const AudioClip& clip = *voice.clip;
  const std::vector<float>& samples = clip.samples();
  const std::size_t frames = FrameCount(clip);
  const auto channels = static_cast<std::size_t>(clip.channels());
  // Mono plays its one channel on both sides; beyond two channels only the first two are heard.
  const std::size_t right = channels > 1 ? 1 : 0;
  const double length = static_cast<double>(frames);
  // A pitch that is not a finite positive number holds still rather than reading outside the clip.
  const double pitch = std::isfinite(voice.settings.pitch) && voice.settings.pitch > 0 ? voice.settings.pitch : 0;
  // Clip frames per output frame: a 44100 Hz clip at pitch 1 on a 48000 Hz device advances
  // 0.91875.
  const double step = pitch * clip.frequency() / deviceFrequencyHz;
  const float gain = voice.settings.gain;

  for (std::size_t out = 0; out + 1 < stereo.size(); out += 2) {
    const auto first = static_cast<std::size_t>(voice.frame);
    // At frame 10.25 the output lies a quarter of the way from frame 10 to frame 11.
    const auto fraction = static_cast<float>(voice.frame - static_cast<double>(first));
    // The frame after the last is the first again when looping, else the last held.
    const std::size_t second = first + 1 < frames ? first + 1 : (voice.settings.loop ? 0 : first);
    const float* a = &samples[first * channels];
    const float* b = &samples[second * channels];
    stereo[out] += gain * (a[0] + (b[0] - a[0]) * fraction);
    stereo[out + 1] += gain * (a[right] + (b[right] - a[right]) * fraction);

    voice.frame += step;
    if (voice.frame >= length) {
      if (!voice.settings.loop) {
        voice.ended = true;
        return;
      }
      // A remainder, not one subtraction, since a large step can pass a very short clip's length
      // several times.
      voice.frame = std::fmod(voice.frame, length);
    }
  }
}

}  // namespace engine
