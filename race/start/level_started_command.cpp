#include "race/start/level_started_command.h"

#include "race/start/camera_switch.h"
#include "race/start/start_level.h"
#include "race/start/while_alive.h"

namespace race {

void LevelStartedCommand::Execute() {
  VorpelquistLevel* level = CurrentLevel(*levelViewProvider, "LevelStartedCommand");
  if (!level) return;
  Retain();
  level->PrepareCharactersViews();
  // The start camera keeps its targets: the blend leaves from where it looks.
  GameCamerasController& cameras = *gameCamerasController;
  SwitchCamerasTo(cameras, CameraType::Fly, FlyCameraAnchor(*level), PreviousTargets::Keep);
  cameras.ExecuteAfterBlend(WhileAlive(*this, [](LevelStartedCommand& command) { command.Release(); }));
}

}  // namespace race
