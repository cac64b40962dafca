#pragma once

#include "core/di/command.h"
#include "race/cameras/game_cameras_controller.h"
#include "race/path/level_view_provider.h"

namespace race {

// Before the race: the start camera looks at the level's start camera anchor.
class SetStartCamera : public di::Command {
 public:
  void Execute() override;

 private:
  di::Inject<ILevelViewProvider> levelViewProvider{this};
  di::LazyInject<GameCamerasController> gameCamerasController{this};
};

// Once the player has won: the end camera follows the player rider's fly-camera anchor.
class SetEndCamera : public di::Command {
 public:
  void Execute() override;

 private:
  di::Inject<ILevelViewProvider> levelViewProvider{this};
  di::LazyInject<GameCamerasController> gameCamerasController{this};
};

}  // namespace race
