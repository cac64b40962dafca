#pragma once

#include "core/di/command.h"
#include "race/cameras/game_cameras_controller.h"
#include "race/path/level_view_provider.h"

namespace race {

// A race-start command that points the game cameras at something of the level now in the scene.
// The cameras controller offers itself when the game scene starts, so it is reached lazily.
class LevelCameraCommand : public di::Command {
 protected:
  di::Inject<ILevelViewProvider> levelViewProvider{this};
  di::LazyInject<GameCamerasController> gameCamerasController{this};
};

}  // namespace race
