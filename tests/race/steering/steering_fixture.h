#pragma once

#include "engine/scene/game_object.h"
#include "race/steering/player_movement.h"
#include "race/steering/player_rotation.h"
#include "tests/race/input/touch_world.h"

namespace race::testing_support {

// A rider's root with the player's movement and rotation parts on two children, in a world with
// the game's input over real touch input (see TouchWorldTest).
class SteeringTest : public TouchWorldTest {
 protected:
  SteeringTest() {
    movement.sideMoveSpeed = 10;
    Frame();  // the parts start
  }
  // The parts hold the input services, which must go before the touch input does.
  ~SteeringTest() override {
    if (root) world.DestroyImmediate(*root);
  }

  engine::GameObject* root = &world.CreateInScene("Rider", world.persistentScene());
  PlayerMovement& movement = world.Create("Movement", &root->transform()).AddComponent<PlayerMovement>();
  PlayerRotation& rotation = world.Create("Rotation", &root->transform()).AddComponent<PlayerRotation>();
};

}  // namespace race::testing_support
