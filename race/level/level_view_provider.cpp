/*
 * Finds the level on the current area instance and caches it. Both getters read only that cache,
 * so PrepareView must run before them and again after the area changes; without an area it clears
 * the cache.
 */
#include "race/level/level_view_provider.h"

#include "engine/scene/game_object.h"

namespace race {

VorpelquistLevel* LevelViewProvider::Level() const { return level.Get(); }

LevelRoads* LevelViewProvider::Roads() const { return level ? &level->Roads() : nullptr; }

void LevelViewProvider::PrepareView() {
  const auto& area = levelParent->Area();
  level = area ? area->gameObject().GetComponent<VorpelquistLevel>() : nullptr;
}

}  // namespace race
