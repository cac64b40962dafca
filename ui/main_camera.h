#pragma once

#include <optional>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace ui {

// The camera the game is seen through: the one the camera brain places, else the first active
// camera; nullptr when the world has none.
engine::Camera* MainCamera(const engine::World& world);
// Where the main camera sees `point` (world metres) on the screen, in pixels from the bottom
// left; none without a main camera.
std::optional<engine::Vector2> MainCameraScreenPoint(engine::World& world, const engine::Vector3& point);

}  // namespace ui
