/*
 * Ties the continue button to closing the window. Awake adds the listener and OnDestroy removes it
 * by the id kept in between.
 */
#include "presentation/level_end_window.h"

namespace presentation {

void LevelEndWindow::Awake() {
  ui::Window<>::Awake();
  if (continueButton) clicked = continueButton->onClick().Add([this] { Continue(); });
}

void LevelEndWindow::OnDestroy() {
  if (continueButton) continueButton->onClick().Remove(clicked);
  ui::Window<>::OnDestroy();
}

void LevelEndWindow::Continue() {
  if (continueButton) continueButton->SetInteractable(false);
  Close();
}

}  // namespace presentation
