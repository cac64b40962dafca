/*
 * Chooses the main camera afresh on each call and projects world points through it, so a change of
 * camera shows at the next call.
 */
#include "ui/main_camera.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"

namespace ui {

engine::Camera* MainCamera(const engine::World& world) {
  // A brain with no Camera on its own object falls through to the search below.
  if (auto* brain = world.FindObjectOfType<engine::CameraBrain>())
    if (auto* camera = brain->GetComponent<engine::Camera>()) return camera;
  return world.FindObjectOfType<engine::Camera>();
}

std::optional<engine::Vector2> MainCameraScreenPoint(engine::World& world, const engine::Vector3& point) {
  const auto* camera = MainCamera(world);
  if (!camera) return std::nullopt;
  const engine::Vector3 onScreen = camera->WorldToScreenPoint(point, engine::ui::UiSystem::Of(world).ScreenSize());
  // Drops the depth and keeps the pixel position.
  return engine::Vector2{onScreen.x, onScreen.y};
}

}  // namespace ui
