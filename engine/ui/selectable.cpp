/*
 * Combines the control's own switch with the groups around it, asked afresh.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"

namespace engine::ui {

bool Selectable::IsInteractable() const { return allowsInteraction && GroupsAllowInteraction(gameObject()); }

}  // namespace engine::ui
