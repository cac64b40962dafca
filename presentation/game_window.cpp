/*
 * Shows the current level's number, written once when the window starts and again at each
 * LevelStarted.
 */
#include "presentation/game_window.h"

#include <fmt/core.h>

namespace presentation {

void GameWindow::OnStart() {
  LevelNumber();
  started = levelStarted->Connect(this, &GameWindow::LevelNumber);
}

void GameWindow::LevelNumber() {
  if (levelNumber) levelNumber->SetText(fmt::format("{0}", levelProvider->CurrentLevelNumber()));
}

}  // namespace presentation
