/*
 * Drives the clouds through one animator boolean; on an object without an Animator, Show and Hide
 * do nothing.
 */
#include "ui/clouds_transition.h"

#include "engine/anim/animator.h"
#include "engine/scene/game_object.h"

namespace ui {

void CloudsTransition::Awake() { clouds = GetComponent<engine::Animator>(); }

void CloudsTransition::Show() {
  if (clouds) clouds->SetBool(key, true);
}

void CloudsTransition::Hide() {
  if (clouds) clouds->SetBool(key, false);
}

}  // namespace ui
