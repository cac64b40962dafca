/*
 * Applies a sideways speed to a rider on entry and the same value negated on exit.
 */
#include "race/objects/fan_obstacle.h"

#include "engine/log/log.h"

namespace race {

// The base class listens for entry alone; without this override OnRiderExit would not be called
// and the drift would not be taken back.
void FanObstacle::Subscribe() {
  ListenToTriggerEnter();
  ListenToTriggerExit();
}

void FanObstacle::OnRiderEnter(CharacterController& rider) {
  rider.ApplySideAdditionalSpeed(additionalSpeed.finalAdditionalSpeed);
  if (rider.characterView) rider.characterView->StartSidePush();
  engine::Log::Info("OnEnter FanObstacle");
}

void FanObstacle::OnRiderExit(CharacterController& rider) {
  rider.ApplySideAdditionalSpeed(-additionalSpeed.finalAdditionalSpeed);
  engine::Log::Info("OnExit FanObstacle");
}

}  // namespace race
