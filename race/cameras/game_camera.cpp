/*
 * Passes role switches and targets on to the virtual camera's object.
 */
#include "race/cameras/game_camera.h"

#include "engine/scene/game_object.h"

namespace race {

void GameCamera::SetActive(bool isActive) {
  if (cm && cm->gameObject().activeInHierarchy() != isActive) SetActiveInternal(isActive);
}

void GameCamera::SetActiveInternal(bool isActive) {
  // Checks cm itself, since a subclass can call this without going through SetActive.
  if (cm) cm->gameObject().SetActive(isActive);
}

void GameCamera::LookAt(engine::Transform* target) {
  if (!cm) return;
  cm->SetLookAt(target);
  cm->SetFollow(target);
}

}  // namespace race
