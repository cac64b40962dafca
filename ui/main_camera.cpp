#include "ui/main_camera.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace ui {

engine::Camera* MainCamera(const engine::World& world) {
  if (auto* brain = world.FindObjectOfType<engine::CameraBrain>())
    if (auto* camera = brain->GetComponent<engine::Camera>()) return camera;
  return world.FindObjectOfType<engine::Camera>();
}

}  // namespace ui
