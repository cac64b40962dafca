/*
 * Connects trigger and collision sources to the rider hooks. Each listening method stores its
 * connection in the obstacle and does nothing when its source is unset. Contacts then pass through
 * Enter or Exit, which look up the rider and call the hook only if there is one.
 */
#include "race/objects/obstacle.h"

#include "race/objects/rider_of.h"

namespace race {

void Obstacle::ListenToTriggerEnter() {
  if (triggerSource)
    connections.push_back(triggerSource->OnEnter.Connect([this](engine::Collider* other) { Enter(*other); }));
}

void Obstacle::ListenToTriggerExit() {
  if (triggerSource)
    connections.push_back(triggerSource->OnExit.Connect([this](engine::Collider* other) { Exit(*other); }));
}

void Obstacle::ListenToCollisionEnter() {
  if (collisionSource)
    connections.push_back(
        collisionSource->OnEnter.Connect([this](const engine::Collision& contact) { Enter(contact.collider()); }));
}

// IsActive is not consulted here; a subclass that depends on it tests it in its own hook.
void Obstacle::Enter(const engine::Collider& collider) {
  if (CharacterController* rider = RiderOf(collider)) OnRiderEnter(*rider);
}

void Obstacle::Exit(const engine::Collider& collider) {
  if (CharacterController* rider = RiderOf(collider)) OnRiderExit(*rider);
}

}  // namespace race
