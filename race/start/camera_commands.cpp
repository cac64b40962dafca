/*
 * Points the game cameras for the time before the race and after it. Each command fetches the
 * level, picks an anchor in it and passes role and anchor to SwitchCamerasTo, clearing the camera
 * being left.
 */
#include "race/start/camera_commands.h"

#include "engine/scene/game_object.h"
#include "race/start/camera_switch.h"
#include "race/start/start_level.h"

namespace race {

void SetStartCamera::Execute() {
  VorpelquistLevel* level = CurrentLevel(*levelViewProvider, "SetStartCamera");
  if (!level) return;
  // A missing anchor does not stop the switch: nullptr leaves the camera without targets.
  engine::Transform* anchor = level->startCameraAnchor ? &level->startCameraAnchor->transform() : nullptr;
  SwitchCamerasTo(*gameCamerasController, CameraType::Start, anchor, PreviousTargets::Clear);
}

void SetEndCamera::Execute() {
  VorpelquistLevel* level = CurrentLevel(*levelViewProvider, "SetEndCamera");
  if (!level) return;
  SwitchCamerasTo(*gameCamerasController, CameraType::End, FlyCameraAnchor(*level), PreviousTargets::Clear);
}

}  // namespace race
