#pragma once

#include "engine/scene/component.h"

namespace engine {
class AudioSource;
}

namespace sounds {

// One sound effect playing on its own object (the sound template's): once told to remove itself,
// the object goes when its source has stopped or its time is up, whichever comes first, so a
// sound cut short stops where it was cut.
class SoundObject : public engine::Component {
 public:
  engine::AudioSource* source = nullptr;  // on the same object
  float time = 0;                         // seconds left, counted from the call that played it
  bool removeOnEnd = false;

  void Awake() override;
  void Update() override;
};

}  // namespace sounds
