/*
 * Finds the scene's real camera, switches the role cameras and delays actions until a blend is
 * over. Awake sets up the real camera and its brain, which AfterBlend later polls. SwitchCameraTo
 * records the live camera and role together, while GetCamera searches the list afresh.
 */
#include "race/cameras/game_cameras_controller.h"

#include <stdexcept>
#include <utility>

#include "engine/log/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace race {
namespace {

engine::Camera* FirstCameraOf(const engine::Scene& scene) {
  for (engine::GameObject* root : scene.GetRootGameObjects())
    if (auto* camera = root->GetComponentInChildren<engine::Camera>()) return camera;
  return nullptr;
}

}  // namespace

void GameCamerasController::Awake() {
  realCamera = FirstCameraOf(gameObject().scene());
  if (realCamera)
    blending = realCamera->GetComponent<engine::CameraBrain>();
  else
    engine::Log::Error("The cameras controller on '{0}' finds no camera in scene '{1}'", gameObject().name(),
                       gameObject().scene().name());
  // Runs before the loop below hands out the real camera, so a SetActive override called from here
  // cannot count on its Camera field.
  SwitchCameraTo(race::CameraType::Start);
  for (const auto& camera : cameras)
    if (camera) camera->Camera = realCamera;
}

void GameCamerasController::SwitchCameraTo(race::CameraType targetCameraType) {
  for (const auto& camera : cameras) {
    if (!camera) continue;
    const bool isTarget = camera->CameraType() == targetCameraType;
    if (isTarget) current = camera;
    camera->SetActive(isTarget);
  }
  currentType = targetCameraType;
}

GameCamera& GameCamerasController::GetCamera(race::CameraType type) const {
  for (const auto& camera : cameras)
    if (camera && camera->CameraType() == type) return *camera;
  throw std::logic_error("No game camera of type " + ToString(type) + " on '" + gameObject().name() + "'");
}

void GameCamerasController::ExecuteAfterBlend(std::function<void()> action) {
  // The action is moved into the routine, which owns it while waiting, after the caller has
  // returned.
  StartCoroutine(AfterBlend(std::move(action)));
}

engine::Routine GameCamerasController::AfterBlend(std::function<void()> action) {
  // Asked at once, IsBlending would miss the blend of a switch made this frame.
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  while (blending && blending->IsBlending()) co_await engine::NextFrame();
  if (action) action();
}

}  // namespace race
