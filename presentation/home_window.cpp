#include "presentation/home_window.h"

#include "engine/scene/ref.h"

namespace presentation {

void HomeWindow::Play() {
  if (isClosing) return;
  isClosing = true;
  // The race's start may take the window down with it; then there is nothing left to close.
  const engine::Ref<HomeWindow> self(this);
  levelStarted->Dispatch();
  if (self) Close();
}

}  // namespace presentation
