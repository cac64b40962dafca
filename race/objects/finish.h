#pragma once

#include "race/objects/obstacle.h"

namespace race {

// The finish line: a rider crossing it wins (the player's win ends the race).
class Finish : public Obstacle {
 protected:
  void OnRiderEnter(CharacterController& rider) override { rider.Win(); }
};

}  // namespace race
