/*
 * Hands the first-launch settings to the sound and vibration services and ties the theme to the
 * scene-loaded signal. Until PostConstruct has done so, reading a setting from an unmuted Sounds
 * throws.
 */
#include "sounds/game_sounds.h"

#include <stdexcept>

#include "engine/math/random.h"
#include "engine/scene/world.h"
#include "flow/flow_signals.h"
#include "sounds/random_sound.h"
#include "sounds/sound_settings.h"
#include "sounds/sounds.h"
#include "sounds/vibrations.h"

namespace sounds {

void GameSounds::PostConstruct() {
  const auto& data = settings->Data();
  if (!data) throw std::runtime_error("GameSounds: no sound settings (Settings/SoundSettingsData) to start from");
  sounds->ApplyDefaultSettings(data->musicEnabled, data->soundEnabled);
  vibrations->ApplyDefaultSettings(data->vibrationsEnabled);
  // The record may have no music; PlayTheme then starts nothing.
  themeOnLoad = gameSceneLoaded->Connect([this] { sounds->PlayTheme(settings->Data()->music); });
}

void GameSounds::Play(const RandomSound& sound) {
  // Full volume, no delay, and -1 for the clip's whole length.
  sounds->PlaySound(sound.clip, 1, 0, world->random().Range(sound.min, sound.max), -1);
}

}  // namespace sounds
