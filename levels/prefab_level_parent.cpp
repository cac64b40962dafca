/*
 * Swaps the area instance held under this object.
 */
#include "levels/prefab_level_parent.h"

#include <stdexcept>
#include <string>

#include "engine/scene/world.h"
#include "levels/area_template.h"

namespace levels {

void PrefabLevelParent::SetLevel(const Level& level) {
  // Checked before CleanUp, so a level without an area leaves the current instance in place.
  if (!level.Area()) throw std::invalid_argument("Level " + std::to_string(level.LevelNumber()) + " has no area");
  CleanUp();
  area = level.Area()->Instantiate(world(), &transform()).GetComponent<PrefabArea>();
}

void PrefabLevelParent::CleanUp() {
  if (area) world().Destroy(area->gameObject());
  // Cleared at once, so a second CleanUp does not destroy the same object again.
  area.Reset();
}

}  // namespace levels
