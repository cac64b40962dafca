#pragma once

#include <string>

#include "analytics/analytic_events_router.h"
#include "core/di/scoped_connection.h"
#include "levels/level_provider.h"
#include "levels/level_signals.h"
#include "race/clock/player_statistic.h"

namespace levels {

// The game's own analytics: "LevelStarted" and "LevelEnded" to the platforms tagged "firebase",
// with the level number, the attempt and, at the end, the play time and "Win" or "Lose", read as
// the level signal is dispatched (so before a win moves the level number on).
class GameAnalyticsEventRouter : public analytics::AnalyticEventsRouter {
 public:
  static constexpr const char* kTag = "firebase";

  void Subscribe() override;
  void Unsubscribe() override;

  void OnLevelStarted();
  void OnLevelCompleting() { LevelEnd("Win"); }
  void OnLevelFailing() { LevelEnd("Lose"); }

 private:
  void LevelEnd(const std::string& result);

  di::Inject<LevelStarted> levelStarted{this};
  di::Inject<LevelCompleting> levelCompleting{this};
  di::Inject<LevelFailing> levelFailing{this};
  di::Inject<ILevelProvider> levelProvider{this};
  di::Inject<race::IPlayerStatistic> playerStatistic{this};
  di::ScopedConnection started;
  di::ScopedConnection completing;
  di::ScopedConnection failing;
};

}  // namespace levels
