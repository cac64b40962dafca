#pragma once

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace ui {

// The camera the game is seen through: the one the camera brain places, else the first active
// camera; nullptr when the world has none.
engine::Camera* MainCamera(const engine::World& world);

}  // namespace ui
