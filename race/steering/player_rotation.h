#pragma once

#include "core/di/injectable.h"
#include "core/di/scoped_connection.h"
#include "engine/input/finger.h"
#include "race/input/swipe_screen_input.h"
#include "race/steering/character_rotation.h"

namespace race {

// The player's rotation part: from the level start on, each drag of the steering finger turns the
// target while the part is active (in the air).
class PlayerRotation : public CharacterRotation {
 protected:
  // A later level start listens afresh rather than twice.
  void OnLevelStarted() override;

 private:
  void OnDrag(const engine::Finger& finger);

  di::Inject<SwipeScreenInput> TopScreenInput{this};
  di::ScopedConnection dragged;
};

}  // namespace race
