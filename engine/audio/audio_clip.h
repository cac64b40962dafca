#pragma once

#include <string>
#include <vector>

namespace engine {

// A sound to play: its name, its length and, when it was made with them, its samples. Shared by
// the sources that play it (std::shared_ptr<const AudioClip>).
class AudioClip {
 public:
  // A clip known by its length alone, as headless runs need; throws std::invalid_argument for a
  // negative length.
  AudioClip(std::string name, float lengthSeconds);
  // Interleaved samples (-1..1) of `channels` channels at `frequencyHz`; the length follows from
  // their count. Throws std::invalid_argument unless channels and frequency are positive and the
  // count is a whole number of frames.
  AudioClip(std::string name, std::vector<float> samples, int channels, int frequencyHz);

  const std::string& name() const { return clipName; }
  float lengthSeconds() const { return length; }
  const std::vector<float>& samples() const { return data; }  // empty when made from a length
  int channels() const { return channelCount; }               // 0 without samples
  int frequency() const { return frequencyHz; }  // samples per second and channel; 0 without samples

 private:
  std::string clipName;
  float length;
  std::vector<float> data;
  int channelCount = 0;
  int frequencyHz = 0;
};

}  // namespace engine
