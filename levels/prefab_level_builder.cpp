/*
 * Resolves a level number in steps: number to level id, id to configuration, configuration to
 * area.
 */
#include "levels/prefab_level_builder.h"

#include <stdexcept>

#include "levels/area_template.h"
#include "levels/area_template_loader.h"

namespace levels {

Level PrefabLevelBuilder::BuildLevel(int levelNumber) {
  const LevelOrder order = configs->LevelsOrder->GetLevelOrder(levelNumber, world->random());
  std::shared_ptr<LevelConfig> config = levelConfigProvider->GetConfigFor(order.LevelId());
  auto area = AreaOf(config->AreaId);
  // Set only after the area was found, so a failed build leaves the shared record's flag as it
  // was.
  config->IsTutorial = order.IsTutorial();
  return Level(levelNumber, std::move(config), std::move(area));
}

std::shared_ptr<const AreaTemplate> PrefabLevelBuilder::AreaOf(const std::string& areaId) {
  if (const auto cached = cache.find(areaId); cached != cache.end()) return cached->second;
  auto area = AreaTemplateLoader(*resources, dresser.shared()).Load(areaId);
  // Thrown before anything is cached, so a later request for this id tries the load again.
  if (!area) throw std::invalid_argument("Area with id " + areaId + " wasn't found");
  cache.emplace(areaId, area);
  return area;
}

}  // namespace levels
