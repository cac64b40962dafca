/*
 * Binds the sound services as singletons and supplies the initializer that pulls in GameSounds.
 */
#include "sounds/sound_module.h"

#include "sounds/game_sounds.h"
#include "sounds/race_sounds.h"
#include "sounds/settings_changed.h"
#include "sounds/sound_settings.h"
#include "sounds/sounds.h"
#include "sounds/vibrations.h"

namespace sounds {
namespace {

// Making GameSounds makes everything else the sound needs, before the game scene loads.
class SoundInitializer : public core::IModuleInitializer {
 public:
  // Empty because the start-up work is in GameSounds::PostConstruct.
  void Prepare() override {}

 private:
  di::Inject<GameSounds> gameSounds{this};
};

}  // namespace

std::shared_ptr<core::IModuleInitializer> SoundModule::LogicInitializer() {
  return std::make_shared<SoundInitializer>();
}

void SoundModule::ExecuteAfterBind() {
  auto& injection = injectionBinder();
  // Sounds must be shared: it holds the mute depth and the settings that GameSounds prepares. A
  // second instance would have no settings and would throw when asked for one.
  injection.Bind<ISounds>().To<Sounds>().ToSingleton();
  injection.Bind<IVibrations>().To<Vibrations>().ToSingleton();
  injection.Bind<SoundSettings>().ToSingleton();
  injection.Bind<GameSounds>().ToSingleton();
  injection.Bind<IRaceSounds>().To<RaceSounds>().ToSingleton();
  injection.Bind<SettingsChanged>().ToSingleton();
}

}  // namespace sounds
