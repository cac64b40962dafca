#pragma once

#include "race/objects/obstacle.h"

namespace race {

// A ramp's trick zone: the next take-off of a rider that entered it plays the air trick.
class TrickPreparer : public Obstacle {
 protected:
  void OnRiderEnter(CharacterController& rider) override { rider.IsOnAscent = true; }
};

}  // namespace race
