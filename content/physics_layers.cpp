/*
 * Turns a table of project layers into layer names and a symmetric collision matrix on a world.
 * Each pair is looked up in both directions, and one refusal is enough to part it.
 */
#include "content/physics_layers.h"

#include <array>
#include <string>

#include "engine/physics/physics.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace content {
namespace {

constexpr unsigned Bit(int layer) { return 1u << layer; }
constexpr unsigned kBuiltIn = Bit(0) | Bit(1) | Bit(2) | Bit(4) | Bit(5);
constexpr unsigned kEverything = ~0u;

// One project layer and the layers it may touch; a pair interacts only when both rows allow it.
struct LayerRow {
  int layer;
  const char* name;
  unsigned touches;
};

constexpr std::array<LayerRow, 7> kRows{{
    {Layers::WithAll, "WithAll", kEverything & ~Bit(Layers::DeadCharacter)},
    {Layers::Road, "Road", kEverything},
    {Layers::Rider, "Rider", kEverything & ~Bit(Layers::DeadCharacter)},
    {Layers::Obstacle, "Obstacle", kEverything & ~Bit(Layers::Pusher) & ~Bit(Layers::DeadCharacter)},
    {Layers::LevelTrigger, "LevelTrigger", Bit(Layers::Rider)},
    {Layers::Pusher, "Pusher", Bit(Layers::Rider)},
    {Layers::DeadCharacter, "DeadCharacter", kBuiltIn | Bit(Layers::Road)},
}};

// A layer without a row, built-in or spare, refuses nothing itself, so the other layer's row
// decides: 7 against DeadCharacter is ignored because kBuiltIn lacks bit 7.
unsigned TouchesOf(int layer) {
  for (const auto& row : kRows)
    if (row.layer == layer) return row.touches;
  return kEverything;
}

}  // namespace

void ApplyPhysicsLayers(engine::World& world) {
  for (const auto& row : kRows) world.layers().SetName(row.layer, row.name);
  auto& physics = engine::Physics::Of(world);
  // Starting b at a visits each unordered pair once and includes a layer against itself, so two
  // Pusher zones ignore each other.
  for (int a = 0; a < engine::kLayerCount; ++a)
    for (int b = a; b < engine::kLayerCount; ++b)
      physics.IgnoreLayerCollision(a, b, !((TouchesOf(a) & Bit(b)) && (TouchesOf(b) & Bit(a))));
}

}  // namespace content
