#pragma once

#include "core/di/injectable.h"
#include "core/di/scoped_connection.h"
#include "engine/scene/world.h"
#include "flow/flow_signals.h"
#include "sounds/random_sound.h"
#include "sounds/sound_settings.h"
#include "sounds/sounds.h"
#include "sounds/vibrations.h"

namespace sounds {

// Starts the sound of the game: made at start-up, it sets the settings' defaults from the sound
// settings record and plays the theme each time the game scene loads.
class GameSounds : public di::Injectable {
 public:
  // std::runtime_error when the sound settings record is missing or malformed: the module cannot
  // start without its first-launch settings.
  void PostConstruct() override;

  void Play(const RandomSound& sound);

 private:
  di::Inject<ISounds> sounds{this};
  di::Inject<IVibrations> vibrations{this};
  di::Inject<SoundSettings> settings{this};
  di::Inject<flow::GameSceneLoaded> gameSceneLoaded{this};
  di::Inject<engine::World> world{this};
  di::ScopedConnection themeOnLoad;
};

}  // namespace sounds
