#pragma once

#include "engine/math/vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// Whether a query meets trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// Where a ray first met a collider.
struct RaycastHit {
  Vector3 point;     // world, metres
  Vector3 normal;    // unit, facing back along the ray
  float distance;    // metres from the ray's origin
  Collider* collider;  // never null

  GameObject& gameObject() const;
  Rigidbody* rigidbody() const;  // the collider's body; nullptr when it is static
};

}  // namespace engine
