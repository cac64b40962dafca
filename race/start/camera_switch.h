#pragma once

#include "engine/scene/transform.h"
#include "race/cameras/camera_type.h"
#include "race/cameras/game_cameras_controller.h"

namespace race {

// Whether a switch first clears the look-at and follow targets of the camera it leaves.
enum class PreviousTargets { Clear, Keep };

// Switches the cameras to `role` and points the new current camera (look-at and follow) at
// `target`; nullptr leaves it without targets. A role no camera has leaves every camera inactive
// and the current one as it was, which is then pointed at `target` all the same.
void SwitchCamerasTo(GameCamerasController& cameras, CameraType role, engine::Transform* target,
                     PreviousTargets previous);

}  // namespace race
