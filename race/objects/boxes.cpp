/*
 * Loosens the stack at the player's first touch, then destroys the whole object after a delay run
 * by a coroutine.
 */
#include "race/objects/boxes.h"

#include "engine/scene/world.h"

namespace race {

void Boxes::OnRiderEnter(CharacterController& rider) {
  if (!IsActive || !rider.Character() || !rider.Character()->IsPlayer()) return;
  // Makes later touches return early, so the destroy timer starts only once.
  IsActive = false;
  for (const auto& box : boxes)
    if (box) box->SetLoose();
  StartCoroutine(DestroyAfter(destroyTime));
}

engine::Routine Boxes::DestroyAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  world().Destroy(gameObject());
}

}  // namespace race
