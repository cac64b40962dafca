/*
 * Raises LevelCompleted while the window closes, after the base class's own step.
 */
#include "presentation/level_completed_window.h"

namespace presentation {

void LevelCompletedWindow::BeforeClosing() {
  LevelEndWindow::BeforeClosing();
  levelCompleted->Dispatch();
}

}  // namespace presentation
