/*
 * Wires the level flow: it binds the level services and gives each level signal its sequence of
 * commands. A race runs from LevelStarted to LevelCompleting or LevelFailing, which lead to a
 * result window; LevelCompleted or LevelFailed then prepares a level and sends LevelStarted again.
 * The sequences hand over to each other through signals and through the shared level provider and
 * roster, so the order of commands within each one matters.
 */
#include "levels/level_flow/level_based_installer.h"

#include <string>

#include "engine/resources/resources.h"
#include "flow/scene_commands.h"
#include "flow/splash_commands.h"
#include "levels/area_template_loader.h"
#include "levels/character_manager.h"
#include "levels/character_provider.h"
#include "levels/level_commands.h"
#include "levels/level_config_provider.h"
#include "levels/level_provider.h"
#include "levels/level_signals.h"
#include "levels/level_flow/show_ad_command.h"
#include "levels/level_flow/window_creation_wrapper.h"
#include "levels/level_types.h"
#include "levels/levels_validator.h"
#include "levels/load_level_command.h"
#include "levels/prefab_level_builder.h"
#include "levels/user_data_provider.h"
#include "presentation/game_window.h"
#include "presentation/level_completed_window.h"
#include "presentation/level_failed_window.h"
#include "race/start/camera_commands.h"
#include "race/start/count_down_commands.h"
#include "race/start/level_started_command.h"

namespace levels {
namespace {

// Neither field is read: injecting them makes the level and user data providers at start-up, and
// Prepare has nothing left to do.
struct LevelBasedInitializer : core::IModuleInitializer {
  di::Inject<ILevelProvider> levelProvider{this};
  di::Inject<IUserDataProvider> userDataProvider{this};
  void Prepare() override {}
};

}  // namespace

std::shared_ptr<core::IModuleInitializer> LevelBasedInstaller::LogicInitializer() {
  return std::make_shared<LevelBasedInitializer>();
}

void LevelBasedInstaller::RegisterTypes() { RegisterLevelTypes(injectionBinder()); }

void LevelBasedInstaller::ExecuteAfterBind() {
  // If either binding is absent, HasArea stays unset and every area counts as shipped.
  auto& injection = injectionBinder();
  // The level configurations are checked against the shipped areas when they are filled, so that
  // a remote one naming an area the game lacks gives way to the local texts.
  if (injection.HasBinding<LevelBasedConfigs>() && injection.HasBinding<engine::Resources>())
    injection.GetInstance<LevelBasedConfigs>()->HasArea = [resources = injection.GetInstance<engine::Resources>()](
                                                              const std::string& areaId) {
      // Looks under the path AreaTemplateLoader::Load builds, so an area "Harbour" passes when
      // "Levels/Generated/Harbour" can be found. The two must keep using the same folder.
      return resources->Find(std::string(AreaTemplateLoader::kFolder) + "/" + areaId).has_value();
    };
  // Shared instances, because commands pass state through them: the level MoveToNextLevelCommand
  // reaches is the one PrepareCurrentLevelCommand loads, and the roster PrepareCharactersCommand
  // builds is the one the race reads.
  injection.Bind<ILevelBuilder>().To<PrefabLevelBuilder>().ToSingleton();
  injection.Bind<ILevelProvider>().To<LevelProvider>().ToSingleton();
  injection.Bind<ILevelConfigProvider>().To<LevelConfigProvider>().ToSingleton();
  injection.Bind<ILevelsValidator>().To<PrefabLevelsValidator>().ToSingleton();
  injection.Bind<ICharacterManager>().To<CharacterManager>().ToSingleton();
  injection.Bind<ICharacterProvider>().To<CharacterProvider>().ToSingleton();
  injection.Bind<IUserDataProvider>().To<UserDataProvider>().ToSingleton();

  auto& commands = commandBinder();
  // Runs whenever a level becomes ready, whichever sequence asked for it, so the roster's size
  // follows the CharactersAmount of the level just prepared.
  commands.Bind<LevelReadyToStart>().To<PrepareCharactersCommand>().InSequence();
  commands.Bind<LevelStarting>()
      .To<WindowCreationWrapper<presentation::GameWindow>>()
      .To<PrepareCurrentLevelCommand>()
      .InSequence();
  // The sequences after a win, a loss and a restart all finish by sending this signal, so a
  // command added here runs for each of them.
  commands.Bind<LevelStarted>()
      .To<WindowCreationWrapper<presentation::GameWindow>>()
      .To<race::LevelStartedCommand>()
      .To<race::LightCountDownCommand>()
      .To<race::CountDownCommand>()
      .InSequence();
  // PrepareCurrentLevelCommand sends this signal and then waits for LevelReadyToStart. Loading
  // comes first, since the start camera stands in the area.
  commands.Bind<PrepareLevel>().To<LoadLevelCommand>().To<race::SetStartCamera>().InSequence();
  // The level number moves on before LevelEnded is sent and before the window opens, so a win is
  // already saved while the result shows. Whatever reads the level provider from LevelEnded
  // onwards sees the next level: after winning level 3 it finds 4. Code that needs the level just
  // won must read it on LevelCompleting itself, as the analytics router does.
  commands.Bind<LevelCompleting>()
      .To<race::SetEndCamera>()
      .To<MoveToNextLevelCommand>()
      .To<flow::SignalWrapper<LevelEnded>>()
      .To<WaitAfterLevelCompletingCommand>()
      .To<WindowCreationWrapper<presentation::LevelCompletedWindow>>()
      .InSequence();
  // The next race starts a frame after its level is ready, once that level's own roster is built
  // (PrepareCharactersCommand runs after LevelReadyToStart's listeners), as a restart does.
  // Leaving a result window may first show an interstitial.
  commands.Bind<LevelCompleted>()
      .To<ShowAdAfterWinCommand>()
      .To<PrepareCurrentLevelCommand>()
      .To<flow::WaitFrameCommand>()
      .To<flow::SignalWrapper<LevelStarted>>()
      .InSequence();
  // There is no move to the next level here, so on a loss LevelEnded still finds the level that
  // was played.
  commands.Bind<LevelFailing>()
      .To<flow::SignalWrapper<LevelEnded>>()
      .To<WaitBeforeLevelFailedCommand>()
      .To<WindowCreationWrapper<presentation::LevelFailedWindow>>()
      .InSequence();
  // The level provider was not moved on, so the same level is prepared again, with a new roster.
  commands.Bind<LevelFailed>()
      .To<ShowAdAfterLoseCommand>()
      .To<PrepareCurrentLevelCommand>()
      .To<flow::WaitFrameCommand>()
      .To<flow::SignalWrapper<LevelStarted>>()
      .InSequence();
  // No commands of its own: the completing, failing and restarting sequences send it for its
  // listeners.
  commands.Bind<LevelEnded>().InSequence();
  // A restart ends the race without LevelCompleting or LevelFailing, so no result window or ad
  // appears, the level number stays, and analytics gets no "LevelEnded" event, only the next
  // "LevelStarted".
  commands.Bind<LevelRestarting>()
      .To<flow::SignalWrapper<LevelEnded>>()
      .To<PrepareCurrentLevelCommand>()
      .To<flow::WaitFrameCommand>()
      .To<flow::SignalWrapper<LevelStarted>>()
      .InSequence();
}

}  // namespace levels
