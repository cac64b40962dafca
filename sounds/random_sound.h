#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace sounds {

// A sound that varies each time it plays: its pitch is drawn from min to max, both included.
struct RandomSound {
  std::shared_ptr<const engine::AudioClip> clip;
  float min = 1;
  float max = 1;
};

}  // namespace sounds
