/*
 * Builds clips from a stated length or from interleaved samples, throwing on unusable arguments.
 */
#include "engine/audio/audio_clip.h"

#include <stdexcept>
#include <utility>

#include <fmt/core.h>

namespace engine {

AudioClip::AudioClip(std::string name, float lengthSeconds)
    : clipName(std::move(name)), length(lengthSeconds) {
  // Negated so that NaN, which fails every comparison, is rejected too.
  if (!(lengthSeconds >= 0))
    throw std::invalid_argument(
        fmt::format("AudioClip '{}' expects a length of 0 s or more, got {} s", clipName, lengthSeconds));
}

AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequencyHz)
    : clipName(std::move(name)),
      length(0),
      data(std::move(samples)),
      channelCount(channels),
      frequencyHz(frequencyHz) {
  // The channel test comes first, so the modulo never divides by zero.
  if (channels <= 0 || frequencyHz <= 0 || data.size() % static_cast<size_t>(channels) != 0)
    throw std::invalid_argument(fmt::format(
        "AudioClip '{}' expects whole frames of a positive channel count at a positive frequency, "
        "got {} samples of {} channels at {} Hz",
        clipName, data.size(), channels, frequencyHz));
  // 96000 samples in 2 channels are 48000 frames, which at 48000 Hz last 1 s.
  length = static_cast<float>(static_cast<double>(data.size() / static_cast<size_t>(channels)) / frequencyHz);
}

}  // namespace engine
