#pragma once

#include "race/start/level_camera_command.h"

namespace race {

// At the level start: the bots are spawned and every rider placed, the fly camera follows the
// player, and the command finishes once the blend to it has ended (never sooner than two frames).
class LevelStartedCommand : public LevelCameraCommand {
 public:
  void Execute() override;
};

}  // namespace race
