#pragma once

#include <string>
#include <vector>

#include "core/di/context.h"
#include "engine/scene/game_object.h"
#include "race/cameras/game_cameras_controller.h"
#include "race/cameras/role_cameras.h"
#include "tests/engine/camera/camera_fixture.h"

namespace race::testing_support {

// The camera world of the engine's tests (a real camera with its brain, 1/60 s frames on a manual
// clock) with a context for the controller to offer itself to.
class GameCamerasTest : public engine::testing_support::CameraTest {
 protected:
  GameCamerasTest() { context.AttachTo(world); }

  // A camera of `type` on its own virtual camera's object, marked as `Marker`.
  template <class Marker = GameCamera>
  GameCamera& MakeGameCamera(race::CameraType type, const std::string& name, const engine::Vector3& position) {
    engine::VirtualCamera& virtualCamera = MakeVirtual(name, position);
    GameCamera& camera = virtualCamera.gameObject().AddComponent<Marker>();
    camera.type = type;
    camera.cm = virtualCamera;
    return camera;
  }

  // One camera per type in `types`, in order, 10 m apart.
  std::vector<GameCamera*> MakeGameCameras(const std::vector<race::CameraType>& types) {
    std::vector<GameCamera*> made;
    for (race::CameraType type : types) {
      const float x = 10.0f * static_cast<float>(made.size());
      made.push_back(&MakeGameCamera(type, ToString(type) + " " + std::to_string(made.size()), {x, 0, 0}));
    }
    return made;
  }

  // The controller over `list`, filled before it wakes, as the scene's load has it.
  GameCamerasController& MakeController(const std::vector<GameCamera*>& list) {
    engine::GameObject& object = world.Create("Cameras");
    object.SetActive(false);
    auto& controller = object.AddComponent<GameCamerasController>();
    for (GameCamera* camera : list) controller.cameras.emplace_back(camera);
    object.SetActive(true);
    return controller;
  }

  static bool IsActive(const GameCamera& camera) { return camera.cm->gameObject().activeInHierarchy(); }

  di::Context context;
};

}  // namespace race::testing_support
