#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/di/injectable.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "levels/area_dresser.h"
#include "levels/level_based_configs.h"
#include "levels/level_builder.h"
#include "levels/level_config_provider.h"

namespace levels {

// Builds levels from the level order, their configurations and the area files, loading each
// area once and keeping it for the rest of the run.
class PrefabLevelBuilder : public ILevelBuilder, public di::Injectable {
 public:
  // The level order's id, its configuration (whose IsTutorial becomes the order's flag: the
  // record is shared, so it tells of the level built last from it) and its area. Throws
  // std::invalid_argument "Area with id {0} wasn't found" for an area without a file, and the
  // file's error for a malformed one. Areas are dressed by the IAreaDresser bound when this
  // builder was injected, if any.
  Level BuildLevel(int levelNumber) override;

 private:
  std::shared_ptr<const AreaTemplate> AreaOf(const std::string& areaId);

  di::Inject<LevelBasedConfigs> configs{this};
  di::Inject<ILevelConfigProvider> levelConfigProvider{this};
  di::Inject<engine::Resources> resources{this};
  di::Inject<engine::World> world{this};  // its generator draws the random continuations
  di::OptionalInject<IAreaDresser> dresser{this};  // the race's, once it binds one
  std::map<std::string, std::shared_ptr<const AreaTemplate>, std::less<>> cache;
};

}  // namespace levels
