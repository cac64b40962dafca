/*
 * Feeds the steering finger's horizontal drag into the movement target.
 */
#include "race/steering/player_movement.h"

namespace race {

void PlayerMovement::OnLevelStarted() { dragged = swipeScreenInput->OnTopDrag.Connect(this, &PlayerMovement::OnDrag); }

void PlayerMovement::OnDrag(const engine::Finger& finger) {
  if (!IsActive()) return;
  // At sideMoveSpeed 20, a drag of 50 adds 1.
  targetPosition.y += finger.scaledDelta.x * sideMoveSpeed / 1000;
}

}  // namespace race
