#pragma once

#include "race/start/level_camera_command.h"

namespace race {

// Before the race: the start camera looks at the level's start camera anchor.
class SetStartCamera : public LevelCameraCommand {
 public:
  void Execute() override;
};

// Once the player has won: the end camera follows the player rider's fly-camera anchor.
class SetEndCamera : public LevelCameraCommand {
 public:
  void Execute() override;
};

}  // namespace race
