#pragma once

#include <memory>
#include <string>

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

}  // namespace levels
