#pragma once

#include "core/di/injectable.h"
#include "levels/level_signals.h"
#include "race/cameras/camera_type.h"
#include "race/riders/character_controller.h"

namespace race {

// The player's rider: ends the race once (LevelCompleting on a win, LevelFailing on a death),
// switches the cameras between the follow camera on roads and the fly camera in the air, and
// keeps the level's progress.
class PlayerController : public CharacterController {
 public:
  engine::Ref<engine::GameObject> flyCameraAnchor;   // set on the template
  engine::Ref<engine::GameObject> moveCameraAnchor;  // set on the template
  bool CanPush = true;  // shared by the pusher zones: false during their pause
  bool IsEnd() const { return isEnd; }

  void Win() override;
  void Die() override;
  void Update() override;

 protected:
  void SwitchToFlying() override;
  void SetNewRoad(RoadView& road) override;
  void SwitchToMoving() override;

 private:
  // Clears the current camera's targets, switches to `cameraType` and aims its camera at `target`.
  void ChangeToCamera(race::CameraType cameraType, const engine::Ref<engine::GameObject>& target);

  di::Inject<levels::LevelFailing> levelFailing{this};
  di::Inject<levels::LevelCompleting> levelCompleting{this};
  bool isEnd = false;
};

}  // namespace race
