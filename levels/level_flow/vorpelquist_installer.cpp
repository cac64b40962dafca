#include "levels/level_flow/vorpelquist_installer.h"

#include "flow/flow_signals.h"
#include "levels/level_commands.h"
#include "levels/level_flow/win_coins_payer.h"
#include "levels/level_flow/window_creation_wrapper.h"
#include "levels/level_view_preparer.h"
#include "presentation/home_window.h"
#include "race/clock/player_statistic.h"
#include "race/clock/timer.h"
#include "race/input/game_input.h"
#include "race/input/screen_input_settings.h"
#include "race/input/swipe_screen_input.h"
#include "race/level/level_view_provider.h"
#include "race/level/prefab_settings.h"

namespace levels {
namespace {

// Makes the coins payer, so that it hears the first win.
class Initializer : public core::IModuleInitializer {
 public:
  void Prepare() override {}

 private:
  di::Inject<WinCoinsPayer> winCoinsPayer{this};
};

}  // namespace

std::shared_ptr<core::IModuleInitializer> VorpelquistInstaller::LogicInitializer() {
  return std::make_shared<Initializer>();
}

// The race's services, then the list of GameSceneLoaded: the current level is prepared, then the
// home window opens.
void VorpelquistInstaller::ExecuteAfterBind() {
  auto& injection = injectionBinder();
  injection.Bind<race::GameInput>().ToSingleton();
  injection.Bind<race::SwipeScreenInput>().ToSingleton();
  injection.Bind<race::ScreenInputSettings>().ToSingleton();
  injection.Bind<race::PrefabSettings>().ToSingleton();
  injection.Bind<race::IPlayerStatistic>().To<race::PlayerStatistic>().ToSingleton();
  injection.Bind<race::ITimer>().To<race::Timer>().ToSingleton();
  // One level view for the race and for the level loading, which tells it of each new area.
  auto levelView = std::make_shared<race::LevelViewProvider>();
  injection.InjectInto(*levelView);
  injection.Bind<race::ILevelViewProvider>().ToValue(levelView);
  injection.Bind<levels::ILevelViewPreparer>().ToValue(levelView);
  injection.Bind<WinCoinsPayer>().ToSingleton();
  commandBinder()
      .Bind<flow::GameSceneLoaded>()
      .To<PrepareCurrentLevelCommand>()
      .To<WindowCreationWrapper<presentation::HomeWindow>>()
      .InSequence();
}

}  // namespace levels
