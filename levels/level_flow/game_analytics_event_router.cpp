/*
 * Reports the start and end of a level to analytics. Subscribe ties three level signals to
 * handlers, and each handler reads the level number and attempt from the providers at that moment,
 * keeping no copy between events. Both endings go through LevelEnd and differ only in the result
 * text.
 */
#include "levels/level_flow/game_analytics_event_router.h"

#include "analytics/parameters.h"

namespace levels {

void GameAnalyticsEventRouter::Subscribe() {
  // The connections are kept in fields so that Unsubscribe can cut exactly these three.
  started = levelStarted->Connect(this, &GameAnalyticsEventRouter::OnLevelStarted);
  completing = levelCompleting->Connect(this, &GameAnalyticsEventRouter::OnLevelCompleting);
  failing = levelFailing->Connect(this, &GameAnalyticsEventRouter::OnLevelFailing);
}

void GameAnalyticsEventRouter::Unsubscribe() {
  started.Disconnect();
  completing.Disconnect();
  failing.Disconnect();
}

void GameAnalyticsEventRouter::OnLevelStarted() {
  const auto parameters = analytics::Parameters::Value()
                              .Add("level", levelProvider->CurrentLevelNumber())
                              .Add("attempt", playerStatistic->Attempt());
  analytics().TrackGameEventWithTag(kTag, "LevelStarted", parameters.Dictionary());
}

void GameAnalyticsEventRouter::LevelEnd(const std::string& result) {
  const auto parameters = analytics::Parameters::Value()
                              .Add("level", levelProvider->CurrentLevelNumber())
                              .Add("attempt", playerStatistic->Attempt())
                              .Add("playTime", playerStatistic->LevelTime())
                              .Add("result", result);
  // A win and a loss share one event name, so reports have to tell them apart by "result".
  analytics().TrackGameEventWithTag(kTag, "LevelEnded", parameters.Dictionary());
}

}  // namespace levels
