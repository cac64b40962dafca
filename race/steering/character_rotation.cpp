/*
 * Turns a rider's local rotation towards a target that drags, activation and parent shifts set.
 */
#include "race/steering/character_rotation.h"

#include "engine/math/vector3.h"
#include "engine/scene/transform.h"

namespace race {

void CharacterRotation::OnStart() {
  levelStarted = LevelStarted->Connect(this, &CharacterRotation::OnLevelStarted);
}

void CharacterRotation::SetActive(bool value) {
  // Worked out before the flag changes, so OnActivate runs once per activation and already sees
  // IsActive() true.
  const bool activating = value && !isActive;
  isActive = value;
  if (activating) OnActivate();
}

void CharacterRotation::SetStartRotation() { targetRotation = transform().localRotation(); }

void CharacterRotation::CompensateParentShift(const engine::Quaternion& delta) {
  transform().SetRotation(delta);
  ResetRotation();
}

void CharacterRotation::CalculateTargetRotation(float scaledDeltaX) {
  // Multiplying on the right turns about the target's own x axis: at rotationSpeed 0.5, a drag of
  // 10 gives -5 degrees.
  targetRotation = targetRotation * engine::Quaternion::AngleAxis(-(scaledDeltaX * rotationSpeed), engine::Vector3::Right());
}

void CharacterRotation::LateUpdate() {
  transform().SetLocalRotation(engine::Quaternion::Lerp(transform().localRotation(), targetRotation, rotationRatio));
}

}  // namespace race
