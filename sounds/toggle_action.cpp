/*
 * Sets the toggle from the subclass's state at start, then hands its changes back to the subclass.
 */
#include "sounds/toggle_action.h"

#include "core/utils/extensions.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/toggle.h"

namespace sounds {

void ToggleAction::OnStart() {
  auto* toggle = core::RequiredComponent<engine::ui::Toggle>(*this, "The settings toggle", "toggle control");
  if (!toggle) return;
  // Set before the listener is attached, so this first change is not reported as the player's.
  toggle->SetIsOn(InitialState() != inverted);
  change = core::ScopedListener<bool>(*toggle, toggle->onValueChanged(),
                                      [self = engine::Ref<ToggleAction>(this)](bool on) {
                                        if (self) self->OnValueChanged(on != self->inverted);
                                      });
}

}  // namespace sounds
