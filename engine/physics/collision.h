#pragma once

#include <span>

#include "engine/math/vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// One point where two colliders touch, told from the side that receives it.
struct ContactPoint {
  Vector3 point;     // world, metres
  Vector3 normal;    // unit, from the other collider towards this one
  float separation;  // metres; negative while they overlap
};

// What one side of a touching pair learns about the other in OnCollision*. It lives for the
// callback it is given to: copy what is needed later, the contact points included.
class Collision {
 public:
  Collision(Collider& other, const Vector3& relativeVelocity, std::span<const ContactPoint> contacts)
      : other(&other), relative(relativeVelocity), points(contacts) {}

  Collider& collider() const { return *other; }
  GameObject& gameObject() const;
  Rigidbody* rigidbody() const;  // the other's body; nullptr when it is static
  // This side's velocity minus the other's at the step, metres per second.
  const Vector3& relativeVelocity() const { return relative; }
  std::span<const ContactPoint> contacts() const { return points; }  // none on exit

 private:
  Collider* other;
  Vector3 relative;
  std::span<const ContactPoint> points;  // the physics world's, as of the step
};

}  // namespace engine
