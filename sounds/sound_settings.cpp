/*
 * Loads the sound settings record, logging a ResourceError instead of passing it on; GameSounds
 * then finds no data and throws.
 */
#include "sounds/sound_settings.h"

#include <string>

#include "engine/log/log.h"
#include "engine/resources/resource_error.h"

namespace sounds {

void SoundSettings::PostConstruct() {
  try {
    InspectorSettings::PostConstruct();
  } catch (const engine::ResourceError& error) {
    engine::Log::Error(std::string(error.what()));
  }
}

}  // namespace sounds
