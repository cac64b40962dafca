/*
 * Adds camera switches, level progress and end-of-level signals to the shared rider behaviour. The
 * base Update calls the overridden state switches, so a landing or take-off changes the camera in
 * that same step. Win and Die share isEnd, so the first one decides the result.
 */
#include "race/riders/player_controller.h"

#include "race/path/level_roads.h"

namespace race {

void PlayerController::Update() {
  CharacterController::Update();
  // Between levels there are no roads to keep progress on.
  LevelRoads* roads = levelViewProvider->Roads();
  if (roads == nullptr || !pathFollower) return;
  roads->UpdateCurrentRoadProgress(pathFollower->distanceTravelled());
  roads->UpdateTotalLevelProgress();
}

void PlayerController::SwitchToFlying() {
  ChangeToCamera(race::CameraType::Fly, flyCameraAnchor);
  CharacterController::SwitchToFlying();
}

void PlayerController::SwitchToMoving() {
  ChangeToCamera(race::CameraType::Follow, moveCameraAnchor);
  CharacterController::SwitchToMoving();
}

void PlayerController::SetNewRoad(RoadView& road) {
  CharacterController::SetNewRoad(road);
  // The total computed here still holds the old road's distance; Update replaces it once the base
  // step returns.
  if (LevelRoads* roads = levelViewProvider->Roads()) roads->UpdatePreviousRoadsProgress(&road);
}

void PlayerController::Win() {
  if (isEnd) return;
  // Set before the dispatch, so a listener calling Win or Die again returns at once.
  isEnd = true;
  CharacterController::Win();
  levelCompleting->Dispatch();
}

void PlayerController::Die() {
  if (isEnd) return;
  isEnd = true;
  CharacterController::Die();
  levelFailing->Dispatch();
}

void PlayerController::ChangeToCamera(race::CameraType cameraType, const engine::Ref<engine::GameObject>& target) {
  GameCamerasController& cameras = *gameCamerasController;
  // Reset comes before the switch, while CurrentCamera still gives the camera being left.
  if (GameCamera* current = cameras.CurrentCamera()) current->ResetLook();
  cameras.SwitchCameraTo(cameraType);
  if (GameCamera* current = cameras.CurrentCamera()) current->LookAt(target ? &target->transform() : nullptr);
}

}  // namespace race
