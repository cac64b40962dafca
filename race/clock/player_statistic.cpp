/*
 * Derives attempts and level times from the start and end signals subscribed to in PostConstruct;
 * LevelTime runs on the clock until an end time is stored.
 */
#include "race/clock/player_statistic.h"

namespace race {

void PlayerStatistic::PostConstruct() {
  started = levelStarted->Connect(this, &PlayerStatistic::OnLevelStarted);
  ended = levelEnded->Connect(this, &PlayerStatistic::OnLevelEnded);
}

float PlayerStatistic::LevelTime() const {
  const TimePoint end = isLevelEnded ? levelEndTime : clock->UtcNow();
  return std::chrono::duration<float>(end - levelStartTime).count();
}

void PlayerStatistic::OnLevelStarted() {
  isLevelEnded = false;
  levelStartTime = clock->UtcNow();
  ++attempt;
}

void PlayerStatistic::OnLevelEnded() {
  // Cleared before the check, so an end with no level under way counts too.
  isFirstLevelInSession = false;
  if (isLevelEnded) return;
  isLevelEnded = true;
  levelEndTime = clock->UtcNow();
}

}  // namespace race
