/*
 * Checks what ApplyPhysicsLayers leaves in a world: the layer names that can be looked up and the
 * pairs of layers that ignore each other. Each test makes its own world on a manual clock and
 * applies the layers before it asks anything, so neither depends on the other.
 */
#include "content/physics_layers.h"

#include <gtest/gtest.h>

#include "engine/loop/clock.h"
#include "engine/physics/physics.h"
#include "engine/scene/world.h"

namespace content {
namespace {

// One row of the table below: two layer numbers and whether they interact, the opposite of what
// GetIgnoreLayerCollision returns.
struct Pair {
  int a, b;
  bool interacts;
};

TEST(PhysicsLayersTest, NamesTheLayersTheRaceLooksUp) {
  engine::ManualClock clock;
  engine::World world{clock};
  ApplyPhysicsLayers(world);
  EXPECT_EQ(world.layers().NameToLayer("DeadCharacter"), Layers::DeadCharacter);
  EXPECT_EQ(world.layers().NameToLayer("Road"), Layers::Road);
  EXPECT_EQ(world.layers().NameToLayer("Rider"), Layers::Rider);
  // Pins the number itself, where the lines above compare a name only with its constant.
  EXPECT_EQ(world.layers().NameToLayer("WithAll"), 8);
  EXPECT_EQ(world.layers().NameToLayer("Default"), 0);  // the built-in names stay
}

TEST(PhysicsLayersTest, KeepsPusherZonesToRidersAndTheDeadOffRidersAndLevelObjects) {
  engine::ManualClock clock;
  engine::World world{clock};
  ApplyPhysicsLayers(world);
  const auto& physics = engine::Physics::Of(world);
  // The bare 0 in some rows is the built-in Default layer.
  const Pair pairs[] = {
      {Layers::Pusher, Layers::Rider, true},
      {Layers::Pusher, Layers::LevelTrigger, false},
      {Layers::Pusher, Layers::Obstacle, false},
      {Layers::Pusher, Layers::Road, false},
      {Layers::Pusher, Layers::Pusher, false},
      {Layers::Pusher, Layers::WithAll, false},
      {Layers::Pusher, 0, false},
      {Layers::LevelTrigger, Layers::Rider, true},
      {Layers::LevelTrigger, Layers::WithAll, false},
      {Layers::DeadCharacter, Layers::Rider, false},
      {Layers::DeadCharacter, Layers::DeadCharacter, false},
      {Layers::DeadCharacter, Layers::LevelTrigger, false},
      {Layers::DeadCharacter, Layers::Obstacle, false},
      {Layers::DeadCharacter, Layers::WithAll, false},
      {Layers::DeadCharacter, Layers::Pusher, false},
      {Layers::DeadCharacter, Layers::Road, true},
      {Layers::Rider, Layers::Road, true},
      {Layers::Rider, Layers::Obstacle, true},
      {Layers::Rider, Layers::Rider, true},
      {Layers::WithAll, Layers::Rider, true},
      {Layers::WithAll, Layers::Road, true},
      {Layers::WithAll, 0, true},
      {0, 0, true},
  };
  for (const Pair& pair : pairs) {
    // Asked in both orders, since a rule set for (a, b) alone must not pass. The streamed numbers
    // tell which row failed.
    EXPECT_EQ(!physics.GetIgnoreLayerCollision(pair.a, pair.b), pair.interacts) << pair.a << " " << pair.b;
    EXPECT_EQ(!physics.GetIgnoreLayerCollision(pair.b, pair.a), pair.interacts) << pair.b << " " << pair.a;
  }
}

}  // namespace
}  // namespace content
