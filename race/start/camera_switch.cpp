/*
 * Moves the view from one camera to another and retargets whichever is current afterwards.
 */
#include "race/start/camera_switch.h"

namespace race {

void SwitchCamerasTo(GameCamerasController& cameras, CameraType role, engine::Transform* target,
                     PreviousTargets previous) {
  // Runs before the switch, after which CurrentCamera would answer with the new camera.
  if (GameCamera* leaving = cameras.CurrentCamera(); leaving && previous == PreviousTargets::Clear)
    leaving->ResetLook();
  cameras.SwitchCameraTo(role);
  if (GameCamera* current = cameras.CurrentCamera()) current->LookAt(target);
}

}  // namespace race
