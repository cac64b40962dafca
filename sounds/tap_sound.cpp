/*
 * Plays a tap through ISounds; the two subclasses tie that to a click or a toggle change once they
 * start, through a scoped listener that reaches the view by a Ref and checks it first.
 */
#include "sounds/tap_sound.h"

#include "core/utils/extensions.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace sounds {

void TapSound::Play() {
  auto clip = overrideSound;
  // The record is consulted only without an override; with neither, PlaySound is given a null
  // clip.
  if (!clip && settings->Data()) clip = settings->Data()->tap;
  sounds->PlaySound(std::move(clip), 1, 0, 1, -1);
}

void TapSoundButton::OnStart() {
  if (auto* button = core::RequiredComponent<engine::ui::Button>(*this, "The tap sound", "button"))
    click = core::ScopedListener<>(*button, button->onClick(), [self = engine::Ref<TapSound>(this)] {
      if (self) self->Play();
    });
}

void TapSoundToggle::OnStart() {
  if (auto* toggle = core::RequiredComponent<engine::ui::Toggle>(*this, "The tap sound", "toggle"))
    change = core::ScopedListener<bool>(*toggle, toggle->onValueChanged(), [self = engine::Ref<TapSound>(this)](bool) {
      if (self) self->Play();
    });
}

}  // namespace sounds
