/*
 * Registers the window services as singletons, so a window dispatches on the same signal object
 * that its listeners are given.
 */
#include "ui/ui_installer.h"

#include "ui/ui_builder.h"
#include "ui/window_signals.h"

namespace ui {

void UiInstaller::ExecuteAfterBind() {
  auto& binder = injectionBinder();
  binder.Bind<WindowOpening>().ToSingleton();
  binder.Bind<WindowOpened>().ToSingleton();
  binder.Bind<WindowClosed>().ToSingleton();
  binder.Bind<WindowClosing>().ToSingleton();
  binder.Bind<UiBuilder>().ToSingleton();
}

}  // namespace ui
