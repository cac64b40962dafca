#pragma once

#include <vector>

#include "engine/loop/routine.h"
#include "race/objects/box.h"
#include "race/objects/obstacle.h"

namespace race {

// A stack of boxes that the player's rider knocks loose, once; the whole stack goes destroyTime
// seconds later. Bots ride through it.
class Boxes : public Obstacle {
 public:
  std::vector<engine::Ref<Box>> boxes;  // every Box below this object, set in the area
  float destroyTime = 5;                // seconds of game time

 protected:
  void OnRiderEnter(CharacterController& rider) override;

 private:
  engine::Routine DestroyAfter(float seconds);
};

}  // namespace race
