#pragma once

#include "engine/physics/collider.h"
#include "race/riders/character_controller.h"

namespace race {

// The rider a touching collider belongs to: the CharacterController on the object of the body
// the collider is attached to; nullptr for a collider without a body or a body without one.
CharacterController* RiderOf(const engine::Collider& collider);

}  // namespace race
