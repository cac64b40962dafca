/*
 * Eases a rider's local position towards a target, which steering, additional speed and parent
 * shifts move between late steps.
 */
#include "race/steering/character_movement.h"

#include "engine/scene/transform.h"

namespace race {

void CharacterMovement::OnStart() {
  SetStartPosition();
  levelStarted = LevelStarted->Connect(this, &CharacterMovement::OnLevelStarted);
}

void CharacterMovement::SetActive(bool newValue) {
  // Compares with the old flag, so activating an active part leaves its target alone.
  if (newValue && !isActive) SetStartPosition();
  isActive = newValue;
}

void CharacterMovement::SetupStartPosition() { startPosition = transform().localPosition(); }

void CharacterMovement::SetInStartPosition() {
  startPosition.y = transform().localPosition().y;
  transform().SetLocalPosition(startPosition);
}

void CharacterMovement::SetStartPosition() {
  targetPosition.x = startPosition.x;
  targetPosition.z = startPosition.z;
}

void CharacterMovement::CompensateParentShift(const engine::Vector3& newPosition) {
  transform().SetPosition(newPosition);
  // Read back in the parent's terms; with the old target the next late step would pull the rider
  // away again.
  targetPosition = transform().localPosition();
}

void CharacterMovement::OnLateUpdate() {
  if (!isActive) return;
  ApplyAdditionalSpeed();
  transform().SetLocalPosition(engine::Vector3::Slerp(transform().localPosition(), targetPosition, positionRatio));
}

// An additionalSpeed of 500 adds 0.5 to y in each active late step.
void CharacterMovement::ApplyAdditionalSpeed() { targetPosition.y += additionalSpeed / 1000; }

}  // namespace race
