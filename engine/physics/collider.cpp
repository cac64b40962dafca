/*
 * Holds the colliders' setters and their link to the world's physics. A setter checks its value,
 * stores it and, for shape data, raises the version; the physics is notified only while the
 * collider is registered, which enabling and disabling control. Collision and RaycastHit find
 * their object and body through the collider they hold.
 */
#include <stdexcept>
#include <string>

#include "engine/physics/colliders.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

float CheckedLength(float metres, const char* type, const char* what) {
  // Negated so that NaN, which fails every comparison, is rejected along with negative lengths;
  // zero passes.
  if (!(metres >= 0))
    throw std::invalid_argument(std::string(type) + ": " + what + " must be a length >= 0 metres, got " +
                                std::to_string(metres));
  return metres;
}

}  // namespace

// Leaves the version alone, since the shape itself stays the same.
void Collider::SetTrigger(bool value) {
  trigger = value;
  if (entry) Physics::Of(world()).Changed();
}

// The version rises even while unregistered, so a change made then still shows in the count.
void Collider::ShapeChanged() {
  ++version;
  if (entry) Physics::Of(world()).Changed();
}

void Collider::SetCenter(const Vector3& value) {
  centre = value;
  ShapeChanged();
}

// Searches upwards from the collider's own object on each call, caching nothing. A disabled body
// does not end the search: an enabled one further up is still found.
Rigidbody* Collider::attachedRigidbody() const {
  for (const Transform* at = &transform(); at; at = at->parent())
    for (const auto& part : at->gameObject().components())
      if (auto* body = dynamic_cast<Rigidbody*>(part.get()); body && body->isActiveAndEnabled()) return body;
  return nullptr;
}

void Collider::OnEnable() { Physics::Of(world()).Add(*this); }

void Collider::OnDisable() {
  if (entry) Physics::Of(world()).Remove(*this);
}

void BoxCollider::SetSize(const Vector3& metres) {
  // All three edges are checked before the assignment, so a bad one leaves the old size in place.
  extent = {CheckedLength(metres.x, "BoxCollider", "size.x"), CheckedLength(metres.y, "BoxCollider", "size.y"),
            CheckedLength(metres.z, "BoxCollider", "size.z")};
  ShapeChanged();
}

void SphereCollider::SetRadius(float metres) {
  ballRadius = CheckedLength(metres, "SphereCollider", "radius");
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float metres) {
  capsuleRadius = CheckedLength(metres, "CapsuleCollider", "radius");
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float metres) {
  capsuleHeight = CheckedLength(metres, "CapsuleCollider", "height");
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleAxis value) {
  axis = value;
  ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<std::int32_t> indices) {
  if (indices.size() % 3 != 0)
    throw std::invalid_argument("MeshCollider: indices must come in threes, got " +
                                std::to_string(indices.size()));
  // Checked in full before anything is stored, so a throw keeps the old mesh. The sign test comes
  // first because a negative index would turn huge in the cast.
  for (const std::int32_t index : indices)
    if (index < 0 || static_cast<size_t>(index) >= vertices.size())
      throw std::invalid_argument("MeshCollider: index " + std::to_string(index) + " names no vertex of " +
                                  std::to_string(vertices.size()));
  points = std::move(vertices);
  triangles = std::move(indices);
  ShapeChanged();
}

GameObject& Collision::gameObject() const { return other->gameObject(); }
Rigidbody* Collision::rigidbody() const { return other->attachedRigidbody(); }

GameObject& RaycastHit::gameObject() const { return collider->gameObject(); }
Rigidbody* RaycastHit::rigidbody() const { return collider->attachedRigidbody(); }

}  // namespace engine
