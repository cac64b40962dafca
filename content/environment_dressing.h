#pragma once

#include <string_view>
#include <vector>

#include "levels/area_data.h"

namespace engine {
class GameObject;
class SplinePath;
}  // namespace engine

namespace content {

// Fills the object of the environment named `name` ("Meadow", "Canyon", "Glacier", "Dunes"; another
// name is dressed as a meadow) with its dressing: the ground under the area (at the top of the
// abyss, across its bounds) and, beside and below the roads, things of the environment's kinds
// (trees, rocks, houses, mesas, ice, dunes, cacti) with clouds above. Placed by a hash of the
// area's id, the environment's name and the item's number, so the same area always looks the
// same and the race's random numbers are not touched; kept clear of the roads' surfaces and of
// the flights between them, inside the abyss's bounds. Nothing for an area without an abyss
// (it has no bounds) or without roads. `roads` are the area instance's road paths, in order.
void DressEnvironment(engine::GameObject& environment, std::string_view name, const levels::AreaData& area,
                      const std::vector<const engine::SplinePath*>& roads);

}  // namespace content
