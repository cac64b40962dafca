#pragma once

#include "levels/level.h"

namespace levels {

// Makes the level a level number plays.
class ILevelBuilder {
 public:
  virtual ~ILevelBuilder() = default;
  // Throws std::invalid_argument when the level's configuration or area cannot be found.
  virtual Level BuildLevel(int levelNumber) = 0;
};

}  // namespace levels
