#pragma once

#include <optional>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace engine {

namespace detail {
struct BodyEntry;
}

enum class ForceMode {
  Force,    // newtons, spread over the next physics step
  Impulse,  // newton-seconds, at once: velocity changes by impulse / mass
};

// Makes its object (and the colliders on it and under it that have no body of their own) move
// under physics. A dynamic body is moved by the physics world, which writes its pose back to the
// transform after each step; a kinematic body follows its transform, or MovePosition and
// MoveRotation, pushes dynamic bodies and is never pushed. Its centre of mass is the object's
// origin.
class Rigidbody final : public Component {
 public:
  float mass() const { return bodyMass; }  // kilograms
  void SetMass(float kilograms);  // > 0, else std::invalid_argument
  bool isKinematic() const { return kinematic; }
  void SetKinematic(bool value);
  bool useGravity() const { return gravity; }
  void SetUseGravity(bool value);
  // A body whose rotation is its owner's business (a rider, turned by its own parts): contacts
  // and forces never turn it.
  bool freezeRotation() const { return frozen; }
  void SetFreezeRotation(bool value);

  // As of the last physics step, or as set since; a kinematic body's come from its moves.
  const Vector3& velocity() const { return linear; }  // metres per second
  void SetVelocity(const Vector3& metresPerSecond);
  const Vector3& angularVelocity() const { return angular; }  // degrees per second about the axis
  void SetAngularVelocity(const Vector3& degreesPerSecond);

  // No effect on a kinematic body.
  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

  // Where the body goes at the next physics step (a dynamic one is placed there); the transform
  // follows after that step.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend class Physics;

  float bodyMass = 1;
  bool kinematic = false;
  bool gravity = true;
  bool frozen = false;
  bool velocitySet = false;  // since the last step, so the step starts from it
  Vector3 linear;
  Vector3 angular;
  Vector3 pendingForce;  // newtons, for the next step
  std::optional<Vector3> targetPosition;
  std::optional<Quaternion> targetRotation;
  detail::BodyEntry* entry = nullptr;  // while registered with the world's physics
};

}  // namespace engine
