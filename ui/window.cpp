#include "ui/window.h"

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "ui/default_fader.h"
#include "ui/main_camera.h"
#include "ui/ui_fader.h"

namespace ui {

void Window<>::Awake() { Fader(); }

UiFader& Window<>::Fader() {
  if (!fader) {
    auto* own = GetComponent<UiFader>();
    fader = own ? own : &gameObject().AddComponent<DefaultFader>();
  }
  return *fader;
}

const std::string& Window<>::DisplayName() const { return gameObject().name(); }

void Window<>::Show() {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  const engine::Ref<Window<>> self(this);
  windowOpening->Dispatch(this);
  // A listener may have destroyed or closed it at once; a closing window never reports opened.
  if (!self || isClosing) return;
  Fader().FadeIn([self] {
    if (!self || self->isClosing) return;
    self->IsHidden = false;
    self->opened.Deliver();
    if (!self) return;
    self->OnWindowOpened();
    if (self) self->windowOpened->Dispatch(self.Get());
  });
}

void Window<>::Hide() {
  IsHidden = true;
  const engine::Ref<Window<>> self(this);
  Fader().FadeOut([self] {
    if (self) self->gameObject().SetActive(false);
  });
}

void Window<>::Close() {
  // Once closing, a second Close (a second tap during the fade-out) must not announce it again.
  if (IsStatic() || isClosing) return;
  isClosing = true;
  const engine::Ref<Window<>> self(this);
  BeforeClosing();
  if (!self) return;
  windowClosing->Dispatch(this);
  if (!self) return;
  closing.Deliver();
  if (!self) return;
  Fader().FadeOut([self] {
    if (!self) return;
    self->closed.Deliver();
    if (!self) return;
    self->windowClosed->Dispatch(self.Get());
    if (self) self->world().Destroy(self->gameObject());
  });
}

void Window<>::ShowWithOptions(std::shared_ptr<IWindowOptions> /*options*/) {
  engine::Log::Error("Window {0} can not parse any options, use Window<T> instead", DisplayName());
}

void Window<>::Discard() {
  discarded = true;
  gameObject().SetActive(false);
  world().Destroy(gameObject());
}

void Window<>::AnchorToPoint(const engine::Vector3& anchor) {
  auto* place = GetComponent<engine::ui::RectTransform>();
  auto* canvas = place ? place->canvas() : nullptr;
  const auto onScreen = MainCameraScreenPoint(world(), anchor);
  if (!canvas || !onScreen) return;
  // The canvas rect's own coordinates: canvas units from its centre.
  place->SetAnchoredPosition(*onScreen / canvas->scaleFactor() - canvas->size() * 0.5f);
}

namespace detail {

void LogWrongOptions(const Window<>& window, const std::string& expected, const IWindowOptions& given) {
  engine::Log::Error("Error while opening window {0}: options must have type {1} but have {2}", window.DisplayName(),
                     expected, di::ShortName(di::DemangledName(typeid(given))));
}

}  // namespace detail

}  // namespace ui
