/*
 * Answers what the groups on an object and its ancestors add up to. Both queries climb from the
 * object itself to the root and skip disabled groups, so a changed group counts from the next
 * query.
 */
#include "engine/ui/canvas_group.h"

#include "engine/math/mathf.h"
#include "engine/scene/game_object.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float value) { groupAlpha = Mathf::Clamp01(value); }

float EffectiveAlpha(const GameObject& object) {
  float alpha = 1;
  // Two nested groups at 0.5 give 0.25; no group gives 1.
  for (const Transform* up = &object.transform(); up; up = up->parent())
    if (const auto* group = up->gameObject().GetComponent<CanvasGroup>(); group && group->enabled())
      alpha *= group->alpha();
  return alpha;
}

bool GroupsAllowInteraction(const GameObject& object) {
  for (const Transform* up = &object.transform(); up; up = up->parent())
    if (const auto* group = up->gameObject().GetComponent<CanvasGroup>();
        group && group->enabled() && !group->interactable())
      return false;
  return true;
}

}  // namespace engine::ui
