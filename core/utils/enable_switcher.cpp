/*
 * Flips a list of objects from one button's click. OnStart attaches the listener, and each click
 * runs through Clicked to SwitchTo, which also writes the new state as "True" or "False".
 */
#include "core/utils/enable_switcher.h"

#include "core/utils/preferences_stored_value.h"
#include "core/utils/extensions.h"
#include "engine/ui/button.h"

namespace core {

void EnableSwitcher::OnStart() {
  if (onlyInDebug) {
    SwitchTo(false);
    gameObject().SetActive(false);
    return;
  }
  if (listToSwitch.empty()) return;
  auto* button = RequiredComponent<engine::ui::Button>(*this, "EnableSwitcher", "button to listen to");
  if (!button) return;
  click = ScopedListener<>(*button, button->onClick(), [self = engine::Ref<EnableSwitcher>(this)] {
    if (self) self->Clicked();
  });
}

void EnableSwitcher::Clicked() {
  const auto& first = listToSwitch.front();
  // A first object that is gone counts as off, so the click turns the others on.
  SwitchTo(!(first && first->activeSelf()));
}

void EnableSwitcher::SwitchTo(bool value) {
  for (const auto& object : listToSwitch)
    if (object) object->SetActive(value);
  preferences->SetString(PreferenceKey(), StoredText(value));
}

}  // namespace core
