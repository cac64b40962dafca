/*
 * Counts from Init to the level's end, then holds the stored end time so Seconds stops growing.
 */
#include "race/clock/timer.h"

#include <cmath>

namespace race {

void Timer::PostConstruct() { ended = levelEnded->Connect(this, &Timer::OnLevelEnded); }

int Timer::Seconds() const {
  const float end = isCountingTime ? Now() : endTime;
  // Rounds down: 12.9 seconds read as 12.
  return static_cast<int>(std::floor(end - startTime));
}

void Timer::Init() {
  startTime = Now();
  isCountingTime = true;
}

void Timer::OnLevelEnded() {
  if (!isCountingTime) return;
  isCountingTime = false;
  endTime = Now();
}

}  // namespace race
