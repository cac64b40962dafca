/*
 * Records what callers ask of a body; the physics step hands it to Bullet later. Mass, kinematic
 * and freeze changes also report to the physics of a registered body, because Refresh rebuilds it
 * for them, while gravity, velocities, forces and move targets are read before each step.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace engine {

void Rigidbody::SetMass(float kilograms) {
  if (!(kilograms > 0) || !std::isfinite(kilograms))
    throw std::invalid_argument("Rigidbody: mass must be a finite number of kilograms > 0, got " +
                                std::to_string(kilograms));
  bodyMass = kilograms;
  if (entry) Physics::Of(world()).Changed();
}

void Rigidbody::SetKinematic(bool value) {
  kinematic = value;
  if (entry) Physics::Of(world()).Changed();
}

void Rigidbody::SetUseGravity(bool value) { gravity = value; }

void Rigidbody::SetFreezeRotation(bool value) {
  frozen = value;
  if (entry) Physics::Of(world()).Changed();
}

void Rigidbody::SetVelocity(const Vector3& metresPerSecond) {
  linear = metresPerSecond;
  velocitySet = true;
}

void Rigidbody::SetAngularVelocity(const Vector3& degreesPerSecond) {
  angular = degreesPerSecond;
  velocitySet = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (kinematic) return;
  if (mode == ForceMode::Force) {
    // Forces add up until the step has applied them and resets the sum.
    pendingForce += force;
  } else {
    // An impulse of 10 on a 2 kg body adds 5 metres per second, which velocitySet makes the next
    // step pass on.
    linear += force / bodyMass;
    velocitySet = true;
  }
}

void Rigidbody::MovePosition(const Vector3& position) { targetPosition = position; }

void Rigidbody::MoveRotation(const Quaternion& rotation) { targetRotation = rotation; }

void Rigidbody::OnEnable() { Physics::Of(world()).Add(*this); }

void Rigidbody::OnDisable() {
  if (entry) Physics::Of(world()).Remove(*this);
}

}  // namespace engine
