#pragma once

#include <memory>
#include <optional>

#include "levels/level.h"
#include "levels/level_builder.h"
#include "levels/level_save.h"
#include "saves/runtime/saveable_component.h"

namespace levels {

// The player's current level, kept in the save.
class ILevelProvider {
 public:
  virtual ~ILevelProvider() = default;
  virtual int CurrentLevelNumber() const = 0;
  // std::logic_error before the save has been applied.
  virtual const Level& CurrentLevel() const = 0;
  virtual void MoveToNext() = 0;
  // Builds the level first: when that throws, nothing changes. Then asks for a save.
  virtual void MoveTo(int levelNumber) = 0;
  virtual Level GetLevelByNumber(int levelNumber) = 0;
};

// A fresh install starts at level 1. There is no last level: past the configured ones the level
// order goes on mapping numbers to levels.
class LevelProvider : public saves::SaveableComponent<levels::LevelSave>, public ILevelProvider {
 public:
  int CurrentLevelNumber() const override { return currentLevelNumber; }
  const Level& CurrentLevel() const override;
  void MoveToNext() override { MoveTo(currentLevelNumber + 1); }
  void MoveTo(int levelNumber) override;
  Level GetLevelByNumber(int levelNumber) override { return levelBuilder->BuildLevel(levelNumber); }

  std::shared_ptr<levels::LevelSave> Serialize() override;
  void Deserialize(const levels::LevelSave& save, saves::SaveTime lastSaveTime) override;

 protected:
  std::shared_ptr<levels::LevelSave> PrepareInitialSave() override;

 private:
  di::Inject<ILevelBuilder> levelBuilder{this};
  int currentLevelNumber = 0;
  std::optional<Level> currentLevel;
};

}  // namespace levels
