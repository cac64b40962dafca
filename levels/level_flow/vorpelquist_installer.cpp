#include "levels/level_flow/vorpelquist_installer.h"

#include "ads/ads_types.h"
#include "flow/flow_signals.h"
#include "levels/level_commands.h"
#include "race/clock/player_statistic.h"
#include "race/clock/timer.h"
#include "wallet/wallet_types.h"

namespace levels {
namespace {

// Names no services and prepares nothing.
class Initializer : public core::IModuleInitializer {
 public:
  void Prepare() override {}
};

}  // namespace

std::shared_ptr<core::IModuleInitializer> VorpelquistInstaller::LogicInitializer() {
  return std::make_shared<Initializer>();
}

// Advertising and the wallet have no modules of their own yet; the game registers their classes
// until they do.
void VorpelquistInstaller::RegisterTypes() {
  wallet::RegisterWalletTypes(injectionBinder());
  ads::RegisterAdsTypes(injectionBinder());
}

// The race's services, then the list of GameSceneLoaded, which the home window joins when the
// windows land.
void VorpelquistInstaller::ExecuteAfterBind() {
  injectionBinder().Bind<race::IPlayerStatistic>().To<race::PlayerStatistic>().ToSingleton();
  injectionBinder().Bind<race::ITimer>().To<race::Timer>().ToSingleton();
  commandBinder().Bind<flow::GameSceneLoaded>().To<PrepareCurrentLevelCommand>().InSequence();
}

}  // namespace levels
