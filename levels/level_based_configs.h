#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "configs/filling/config_class.h"
#include "configs/filling/post_processable.h"
#include "levels/level_config.h"
#include "levels/level_settings.h"
#include "levels/levels_order.h"

namespace levels {

// The level flow's configuration, filled once at start-up. Until then every member is empty.
class LevelBasedConfigs : public configs::IPostProcessable {
 public:
  std::shared_ptr<StraightLevelsOrder> LevelsOrder;  // "levels_order"
  std::shared_ptr<levels::LevelSettings> LevelSettings;  // "levels_settings"
  std::vector<std::shared_ptr<LevelConfig>> LevelConfigs;  // every key beginning with "level_"
  std::vector<std::string> Names;  // "names": the pool of bot names
  // Whether the game ships the area an AreaId names. Set by the "Game.LevelBased" module; unset,
  // every area counts as shipped. Not a config value.
  std::function<bool(const std::string& areaId)> HasArea;

  void PostProcess() override {}
  // Why the values do not fit together: a level id of the order without a level configuration,
  // or a level configuration naming an area the game does not ship.
  std::string ConfigProblem() const;

  static const configs::ConfigClass& Descriptors();
};

}  // namespace levels
