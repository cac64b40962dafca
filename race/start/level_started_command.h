#pragma once

#include "core/di/command.h"
#include "race/cameras/game_cameras_controller.h"
#include "race/path/level_view_provider.h"

namespace race {

// At the level start: the bots are spawned and every rider placed, the fly camera follows the
// player, and the command finishes once the blend to it has ended (never sooner than two frames).
class LevelStartedCommand : public di::Command {
 public:
  void Execute() override;

 private:
  di::Inject<ILevelViewProvider> levelViewProvider{this};
  di::LazyInject<GameCamerasController> gameCamerasController{this};
};

}  // namespace race
