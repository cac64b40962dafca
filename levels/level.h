#pragma once

#include <memory>
#include <utility>

#include "levels/level_config.h"

namespace levels {

class AreaTemplate;

// One level as the game plays it: its number, its configuration and its area's template (not
// an instance in the scene). Immutable once built.
class Level {
 public:
  Level(int levelNumber, std::shared_ptr<LevelConfig> config, std::shared_ptr<const AreaTemplate> area)
      : levelNumber(levelNumber), config(std::move(config)), area(std::move(area)) {}

  int LevelNumber() const { return levelNumber; }  // 1 for the first level
  // The configuration record of the level's id, shared by every level built from that id.
  const std::shared_ptr<LevelConfig>& Config() const { return config; }
  const std::shared_ptr<const AreaTemplate>& Area() const { return area; }

 private:
  int levelNumber;
  std::shared_ptr<LevelConfig> config;
  std::shared_ptr<const AreaTemplate> area;
};

}  // namespace levels
