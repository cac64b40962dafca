/*
 * Binds the game's router as the analytics router and has it made at start-up.
 */
#include "levels/level_flow/game_analytics_installer.h"

#include "levels/level_flow/game_analytics_event_router.h"

namespace levels {
namespace {

class GameAnalyticsInitializer : public core::IModuleInitializer {
 public:
  void Prepare() override {}

 private:
  // Nothing reads this field; injecting it is what brings the router into being, which is why
  // Prepare is empty.
  di::Inject<analytics::AnalyticEventsRouter> router{this};
};

}  // namespace

std::shared_ptr<core::IModuleInitializer> GameAnalyticsInstaller::LogicInitializer() {
  return std::make_shared<GameAnalyticsInitializer>();
}

void GameAnalyticsInstaller::ExecuteAfterBind() {
  // One shared router: a second one would subscribe too and report each level event twice.
  injectionBinder().Bind<analytics::AnalyticEventsRouter>().To<GameAnalyticsEventRouter>().ToSingleton();
}

}  // namespace levels
