#pragma once

#include "core/di/injectable.h"
#include "core/di/scoped_connection.h"
#include "engine/input/finger.h"
#include "race/input/swipe_screen_input.h"
#include "race/steering/character_movement.h"

namespace race {

// The player's movement part: from the level start on, each drag of the steering finger slides
// the target sideways while the part is active (on a road). The target is not held to the road's
// width: steering past its edge takes the rider off the road.
class PlayerMovement : public CharacterMovement {
 protected:
  // A later level start listens afresh rather than twice.
  void OnLevelStarted() override;

 private:
  void OnDrag(const engine::Finger& finger);

  di::Inject<SwipeScreenInput> swipeScreenInput{this};
  di::ScopedConnection dragged;
};

}  // namespace race
