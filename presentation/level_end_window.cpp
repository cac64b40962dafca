#include "presentation/level_end_window.h"

namespace presentation {

void LevelEndWindow::OnStart() {
  ui::Window::OnStart();
  if (continueButton) continueButton->onClick().Add([this] { Continue(); });
}

void LevelEndWindow::Continue() {
  if (continueButton) continueButton->SetInteractable(false);
  Close();
}

}  // namespace presentation
