#include "presentation/home_window.h"

namespace presentation {

void HomeWindow::Play() {
  if (isClosing) return;
  isClosing = true;
  levelStarted->Dispatch();
  Close();
}

}  // namespace presentation
