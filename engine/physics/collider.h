#pragma once

#include "engine/math/vector3.h"
#include "engine/scene/component.h"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderEntry;
}

enum class ColliderKind { Box, Sphere, Capsule, Mesh };

// A shape on a game object that the physics world collides, detects triggers with and casts
// rays against. Its rigid body is the nearest enabled Rigidbody on its object or above it; a
// collider without one is static. The physics world looks for that body again whenever a
// collider or body is enabled, disabled or changed (not when objects only change parents).
// The solid colliders of a rigid body collide by the layer of the body's object; rays test each
// collider's own layer. Sizes take the object's world scale when the shape is made: on enable
// and on each shape change. Shape, size and trigger changes apply at the next physics step.
class Collider : public Component {
 public:
  ColliderKind kind() const { return shapeKind; }

  // A trigger reports overlaps (OnTrigger*) and never pushes anything.
  bool isTrigger() const { return trigger; }
  void SetTrigger(bool value);
  const Vector3& center() const { return centre; }  // metres, in the object's own frame
  void SetCenter(const Vector3& value);

  Rigidbody* attachedRigidbody() const;

  void OnEnable() final;
  void OnDisable() final;

 protected:
  explicit Collider(ColliderKind kind) : shapeKind(kind) {}
  void ShapeChanged();

 private:
  friend class Physics;

  ColliderKind shapeKind;
  bool trigger = false;
  Vector3 centre;
  unsigned version = 0;  // counts shape changes, so the physics world sees them
  detail::ColliderEntry* entry = nullptr;  // while registered with the world's physics
};

}  // namespace engine
