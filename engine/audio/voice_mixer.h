#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Mixes voices into interleaved float stereo at the device's rate: each voice steps through its
// clip at pitch × clip rate / device rate frames per device frame, reading between frames by
// linear interpolation; a looping voice wraps without a seam, one that does not loop ends at its
// clip's end. Mono plays on both sides; of more channels the first two are heard. The sum is
// clamped to -1..1. A clip without samples is silence.
//
// Not thread-safe: the owner serialises its calls. Mix never allocates and never drops the last
// hold on a clip (an ended voice keeps its clip until Stop or TakeEnded), so it may run on a device
// thread that must not free memory.
class VoiceMixer {
 public:
  explicit VoiceMixer(int frequencyHz);  // throws std::invalid_argument unless positive

  int frequency() const { return deviceFrequencyHz; }

  // `id` must be new. A voice whose offset is past the end of a clip that does not loop is ended
  // at once.
  void Start(VoiceId id, std::shared_ptr<const AudioClip> clip, float offsetSeconds,
             const VoiceSettings& settings);
  void Update(VoiceId id, const VoiceSettings& settings);  // an unknown voice is ignored
  // Removes the voice and hands back its clip, so the caller may release it where it likes;
  // nullptr for an unknown voice.
  std::shared_ptr<const AudioClip> Stop(VoiceId id);
  // Removes the voices that have ended, appending their clips to `clips`.
  void TakeEnded(std::vector<std::shared_ptr<const AudioClip>>& clips);

  // Overwrites `stereo` (left, right, left, ...; an odd last value is left silent) with the mix.
  void Mix(std::span<float> stereo);

  std::size_t size() const { return voices.size(); }  // voices started and not removed
  bool playing(VoiceId id) const;                      // started, not removed and not ended

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    VoiceSettings settings;
    double frame;  // position in the clip, in its frames
    bool ended;
  };

  void MixVoice(Voice& voice, std::span<float> stereo) const;
  Voice* Find(VoiceId id);

  int deviceFrequencyHz;
  std::vector<Voice> voices;
};

}  // namespace engine
