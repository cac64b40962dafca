#pragma once

#include "race/objects/obstacle.h"
#include "race/path/additional_speed.h"

namespace race {

// A fan: a rider inside drifts sideways by finalAdditionalSpeed (the other values are unused).
class FanObstacle : public Obstacle {
 public:
  AdditionalSpeed additionalSpeed;

 protected:
  void Subscribe() override;
  void OnRiderEnter(CharacterController& rider) override;
  void OnRiderExit(CharacterController& rider) override;
};

}  // namespace race
