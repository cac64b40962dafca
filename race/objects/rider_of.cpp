/*
 * Resolves a collider through its attached body, so all colliders sharing one body lead to the
 * same rider.
 */
#include "race/objects/rider_of.h"

#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace race {

CharacterController* RiderOf(const engine::Collider& collider) {
  const engine::Rigidbody* body = collider.attachedRigidbody();
  return body ? body->gameObject().GetComponent<CharacterController>() : nullptr;
}

}  // namespace race
