/*
 * Keeps the current level number together with the level built from it; only the number goes into
 * the save, and Deserialize builds the level again.
 */
#include "levels/level_provider.h"

#include <stdexcept>

namespace levels {

const Level& LevelProvider::CurrentLevel() const {
  if (!currentLevel) throw std::logic_error("LevelProvider::CurrentLevel: no level before the save is applied");
  // The reference is to the provider's own level, which the next MoveTo overwrites, so a caller
  // that needs the old level must copy it.
  return *currentLevel;
}

void LevelProvider::MoveTo(int levelNumber) {
  currentLevel = levelBuilder->BuildLevel(levelNumber);
  currentLevelNumber = levelNumber;
  ScheduleSave();
}

std::shared_ptr<levels::LevelSave> LevelProvider::Serialize() {
  auto save = std::make_shared<levels::LevelSave>();
  save->Level = currentLevelNumber;
  return save;
}

void LevelProvider::Deserialize(const levels::LevelSave& save, saves::SaveTime) {
  currentLevelNumber = save.Level;
  currentLevel = levelBuilder->BuildLevel(save.Level);
}

std::shared_ptr<levels::LevelSave> LevelProvider::PrepareInitialSave() {
  auto save = std::make_shared<levels::LevelSave>();
  save->Level = 1;
  return save;
}

}  // namespace levels
