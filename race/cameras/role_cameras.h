#pragma once

#include "race/cameras/game_camera.h"

namespace race {

// Marks each role's camera object in the scene; the role itself is the camera's `type`.
class StartCamera : public GameCamera {};
class FollowCamera : public GameCamera {};
class EndCamera : public GameCamera {};
class FlyCamera : public GameCamera {};

}  // namespace race
