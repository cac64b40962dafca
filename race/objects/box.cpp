/*
 * Releases a box to physics; without a rigidbody only its layer changes.
 */
#include "race/objects/box.h"

#include "engine/scene/game_object.h"

namespace race {

void Box::SetLoose() {
  gameObject().SetLayer(withAllLayer);
  if (rb) rb->SetKinematic(false);
}

}  // namespace race
