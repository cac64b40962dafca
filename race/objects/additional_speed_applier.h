#pragma once

#include "race/objects/obstacle.h"
#include "race/path/additional_speed.h"

namespace race {

// A speed booster: a rider entering it gets a forward boost.
class AdditionalSpeedApplier : public Obstacle {
 public:
  AdditionalSpeed additionalSpeed;

 protected:
  void OnRiderEnter(CharacterController& rider) override { rider.ApplyForwardAdditionalSpeed(additionalSpeed); }
};

}  // namespace race
