#pragma once

#include <memory>
#include <string>

#include "core/di/injectable.h"
#include "levels/level_based_configs.h"
#include "levels/level_config.h"

namespace levels {

// Finds a level's configuration by its id.
class ILevelConfigProvider {
 public:
  virtual ~ILevelConfigProvider() = default;
  // The configuration record itself (shared); std::invalid_argument "Cannot find config for " + id
  // when none has that id.
  virtual std::shared_ptr<LevelConfig> GetConfigFor(const std::string& levelId) const = 0;
};

// Looks through the configuration's level records in their order; the first with the id wins.
class LevelConfigProvider : public ILevelConfigProvider, public di::Injectable {
 public:
  std::shared_ptr<LevelConfig> GetConfigFor(const std::string& levelId) const override;

 private:
  di::Inject<LevelBasedConfigs> configs{this};
};

}  // namespace levels
