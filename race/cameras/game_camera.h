#pragma once

#include "engine/camera/camera.h"
#include "engine/camera/virtual_camera.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "race/cameras/camera_type.h"

namespace race {

// One role's virtual camera, as the cameras controller sees it: switching roles activates and
// deactivates the virtual camera's object, and the engine's brain blends to the live one.
// A virtual camera that is gone is left alone.
class GameCamera : public engine::Component {
 public:
  race::CameraType type = race::CameraType::None;  // set in the scene
  engine::Ref<engine::VirtualCamera> cm;            // set in the scene
  engine::Ref<engine::Camera> Camera;               // the scene's real camera; filled by the controller

  race::CameraType CameraType() const { return type; }

  // Acts only on a change of the virtual camera's active-in-hierarchy state, so switching to the
  // role already live neither restarts its blend nor jumps its damped follow.
  virtual void SetActive(bool isActive);
  // Both the look-at and the follow target; nullptr clears them.
  void LookAt(engine::Transform* target);
  void ResetLook() { LookAt(nullptr); }

 protected:
  // Activates or deactivates the virtual camera's object.
  virtual void SetActiveInternal(bool isActive);
};

}  // namespace race
