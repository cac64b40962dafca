#include "sounds/tap_sound.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace sounds {
namespace {

// The control on `tap`'s object, or a warning naming what is missing.
template <class Control>
Control* ControlOf(TapSound& tap, const char* what) {
  auto* control = tap.GetComponent<Control>();
  if (!control) engine::Log::Warning("The tap sound on " + tap.gameObject().name() + " has no " + what);
  return control;
}

}  // namespace

void TapSound::Play() {
  auto clip = overrideSound;
  if (!clip && settings->Data()) clip = settings->Data()->tap;
  sounds->PlaySound(std::move(clip), 1, 0, 1, -1);
}

void TapSoundButton::OnStart() {
  if (auto* button = ControlOf<engine::ui::Button>(*this, "button"))
    click = core::ScopedListener<>(*button, button->onClick(), [self = engine::Ref<TapSound>(this)] {
      if (self) self->Play();
    });
}

void TapSoundToggle::OnStart() {
  if (auto* toggle = ControlOf<engine::ui::Toggle>(*this, "toggle"))
    change = core::ScopedListener<bool>(*toggle, toggle->onValueChanged(), [self = engine::Ref<TapSound>(this)](bool) {
      if (self) self->Play();
    });
}

}  // namespace sounds
