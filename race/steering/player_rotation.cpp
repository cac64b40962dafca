/*
 * Passes the steering finger's horizontal drag to the target rotation, dropping drags that arrive
 * while inactive.
 */
#include "race/steering/player_rotation.h"

namespace race {

void PlayerRotation::OnLevelStarted() { dragged = TopScreenInput->OnTopDrag.Connect(this, &PlayerRotation::OnDrag); }

void PlayerRotation::OnDrag(const engine::Finger& finger) {
  if (IsActive()) CalculateTargetRotation(finger.scaledDelta.x);
}

}  // namespace race
