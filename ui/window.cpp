/*
 * Runs a window's life as chains of signals, listener lists and fades: Show leads to FinishOpening
 * and Close to FinishClosing, each through a fade callback. Listeners and hooks may destroy the
 * window at many of these steps, so the methods hold a reference to it and check that before
 * touching members again. `isClosing` is never reset, so a window that has begun to close cannot
 * be reported as opened.
 */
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
    // The added DefaultFader is remembered, so later calls do not add another.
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
  Fader().FadeIn([window = engine::Ref<Window<>>(this)] {
    if (window) window->FinishOpening();
  });
}

void Window<>::FinishOpening() {
  // Close may have begun while the fade-in was still running.
  if (isClosing) return;
  const engine::Ref<Window<>> self(this);
  IsHidden = false;
  opened.Deliver();
  if (!self) return;
  OnWindowOpened();
  if (self) windowOpened->Dispatch(this);
}

void Window<>::Hide() {
  IsHidden = true;
  Fader().FadeOut([window = engine::Ref<Window<>>(this)] {
    if (window) window->gameObject().SetActive(false);
  });
}

void Window<>::Close() {
  // Once closing, a second Close (a second tap during the fade-out) must not announce it again.
  if (IsStatic() || isClosing) return;
  // Set before any listener runs, so a Close called from one of them returns at once.
  isClosing = true;
  const engine::Ref<Window<>> self(this);
  BeforeClosing();
  if (!self) return;
  windowClosing->Dispatch(this);
  if (!self) return;
  closing.Deliver();
  if (!self) return;
  Fader().FadeOut([window = engine::Ref<Window<>>(this)] {
    if (window) window->FinishClosing();
  });
}

void Window<>::FinishClosing() {
  const engine::Ref<Window<>> self(this);
  closed.Deliver();
  if (!self) return;
  windowClosed->Dispatch(this);
  // Destroyed last, so WindowClosed listeners still get a live window.
  if (self) world().Destroy(gameObject());
}

void Window<>::ShowWithOptions(std::shared_ptr<IWindowOptions> /*options*/) {
  engine::Log::Error("Window {0} can not parse any options, use Window<T> instead", DisplayName());
}

void Window<>::Discard() {
  // The flag tells the builder, which is still inside its show call, not to list this window.
  discarded = true;
  gameObject().SetActive(false);
  world().Destroy(gameObject());
}

// Without a canvas or a screen point the window stays where it is. With scale 2, a 960x540 canvas
// and screen point (1440, 540), (720, 270) minus (480, 270) gives (240, 0), right of the centre.
void Window<>::AnchorToPoint(const engine::Vector3& anchor) {
  auto* place = GetComponent<engine::ui::RectTransform>();
  auto* canvas = place ? place->canvas() : nullptr;
  const auto onScreen = MainCameraScreenPoint(world(), anchor);
  if (!canvas || !onScreen) return;
  // The canvas rect's own coordinates: canvas units from its centre.
  place->SetAnchoredPosition(*onScreen / canvas->scaleFactor() - canvas->size() * 0.5f);
}

namespace detail {

// typeid on the reference gives the class actually passed, not IWindowOptions.
void LogWrongOptions(const Window<>& window, const std::string& expected, const IWindowOptions& given) {
  engine::Log::Error("Error while opening window {0}: options must have type {1} but have {2}", window.DisplayName(),
                     expected, di::ShortName(di::DemangledName(typeid(given))));
}

}  // namespace detail

}  // namespace ui
