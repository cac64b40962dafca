#pragma once

#include <functional>
#include <vector>

#include "core/di/view.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/loop/routine.h"
#include "engine/scene/ref.h"
#include "race/cameras/camera_type.h"
#include "race/cameras/game_camera.h"

namespace race {

// The game scene's switch between camera roles. Exactly the cameras of the live role are active;
// the brain on the scene's real camera blends from the previous one. Offered to the context under
// its own type when it starts, for the rider and the level commands to reach lazily.
class GameCamerasController : public di::InjectableView<GameCamerasController> {
 public:
  std::vector<engine::Ref<GameCamera>> cameras;  // set in the scene; cameras that are gone are skipped

  race::CameraType CurrentCameraType() const { return currentType; }
  // The live role's camera: of several, the last in `cameras`; nullptr before any, or once gone.
  GameCamera* CurrentCamera() const { return current.Get(); }
  engine::Camera* mainCamera() const { return realCamera.Get(); }

  // Takes the first real camera of the scene and its brain, switches to Start and gives every
  // camera the real one.
  void Awake() override;

  // Activates every camera of `targetCameraType` and deactivates the others; the last of that
  // type becomes current. With none of that type all go inactive and the current camera stays.
  void SwitchCameraTo(race::CameraType targetCameraType);
  // The first camera of `type`; none is a programming fault (std::logic_error naming the type).
  GameCamera& GetCamera(race::CameraType type) const;
  // Runs `action` once, as soon as the real camera is not blending, but no sooner than two frames
  // from now: a switch made this frame starts its blend at this frame's end. Dies with the
  // controller (or its object's deactivation) without running; an inactive controller starts no
  // wait (the engine logs that). Without a brain nothing blends.
  void ExecuteAfterBlend(std::function<void()> action);

 private:
  engine::Routine AfterBlend(std::function<void()> action);

  engine::Ref<engine::Camera> realCamera;
  engine::Ref<engine::CameraBrain> blending;
  race::CameraType currentType = race::CameraType::None;
  engine::Ref<GameCamera> current;
};

}  // namespace race
