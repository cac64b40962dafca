/*
 * Binds the splash, the awaiter and the flow's signals, then ties the StartApp signal to the list
 * of commands that brings the game up. The commands run one after another, so one that retains
 * itself holds back those behind it.
 */
#include "flow/game_flow_installer.h"

#include "configs/apply_fetched_configs_command.h"
#include "configs/fetching/init_configs_fetching_command.h"
#include "core/modules/start_app.h"
#include "core/modules/start_modules_command.h"
#include "flow/flow_signals.h"
#include "flow/game_scene_checker.h"
#include "flow/scene_commands.h"
#include "flow/splash_commands.h"
#include "saves/pipeline/start_processing_saves_command.h"
#include "saves/runtime/try_unblock_saves_command.h"
#include "saves/runtime/wait_and_apply_save_command.h"

namespace flow {

void GameFlowInstaller::ExecuteAfterBind() {
  auto& injection = injectionBinder();
  injection.Bind<ISplash>().To<Splash>().ToSingleton();
  injection.Bind<GameStartedAwaiter>().ToSingleton();
  // Singletons, so whoever dispatches and whoever listens share one signal object. GameStarted and
  // GameIsReloading must be bound before the awaiter is created below, as it connects to both.
  injection.Bind<GameStarted>().ToSingleton();
  injection.Bind<ReloadGameCompletely>().ToSingleton();
  injection.Bind<GameIsReloading>().ToSingleton();
  injection.Bind<core::StartAppStopped>().ToSingleton();
  // Made now rather than on first request, so it hears a GameStarted that comes before anyone asks
  // it to wait; made later, it would keep those actions forever.
  injection.GetInstance<GameStartedAwaiter>();

  // The order matters: the splash view has to be found before it can be removed, and the blocking
  // switch keeps it up until the game scene has loaded.
  commandBinder()
      .Bind<core::StartApp>()
      .To<InitSplashCommand>()
      .To<configs::InitConfigsFetchingCommand>()
      .To<saves::StartProcessingSavesCommand>()
      .To<core::StartModulesCommand>()
      .To<configs::ApplyFetchedConfigsCommand>()
      .To<saves::WaitAndApplySaveCommand>()
      .To<saves::TryUnblockSavesCommand>()
      .To<SwitchToGameCommand>()
      .To<RemoveSplashCommand>()
      .InSequence()
      .OnStopped([stopped = injection.GetInstance<core::StartAppStopped>()](const std::string& command) {
        stopped->Dispatch(command);
      });
}

}  // namespace flow
