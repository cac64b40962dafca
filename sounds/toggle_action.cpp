#include "sounds/toggle_action.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/toggle.h"

namespace sounds {

void ToggleAction::OnStart() {
  auto* toggle = GetComponent<engine::ui::Toggle>();
  if (!toggle) {
    engine::Log::Warning("The settings toggle on " + gameObject().name() + " has no toggle control");
    return;
  }
  toggle->SetIsOn(InitialState() != inverted);
  change = core::ScopedListener<bool>(*toggle, toggle->onValueChanged(),
                                      [self = engine::Ref<ToggleAction>(this)](bool on) {
                                        if (self) self->OnValueChanged(on != self->inverted);
                                      });
}

}  // namespace sounds
