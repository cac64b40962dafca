/*
 * Raises LevelFailed while the window closes, after the base class's own step.
 */
#include "presentation/level_failed_window.h"

namespace presentation {

void LevelFailedWindow::BeforeClosing() {
  LevelEndWindow::BeforeClosing();
  levelFailed->Dispatch();
}

}  // namespace presentation
