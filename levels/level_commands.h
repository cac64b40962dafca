#pragma once

#include "core/di/command.h"
#include "levels/character_manager.h"
#include "levels/level_provider.h"
#include "levels/level_signals.h"

namespace levels {

// Prepares the current level and finishes once it is ready to start, so the rest of its list
// (the home window, or the next race) goes on from inside that LevelReadyToStart.
class PrepareCurrentLevelCommand : public di::Command {
 public:
  void Execute() override;

 private:
  di::Inject<ILevelProvider> levelProvider{this};
  di::Inject<PrepareLevel> prepareLevel{this};
  di::Inject<LevelReadyToStart> levelReadyToStart{this};
};

// Builds the race roster for the current level.
class PrepareCharactersCommand : public di::Command {
 public:
  void Execute() override;

 private:
  di::Inject<ICharacterManager> characterManager{this};
  di::Inject<ILevelProvider> levelProvider{this};
};

// After a win: the next level is built and its number saved at once.
class MoveToNextLevelCommand : public di::Command {
 public:
  void Execute() override { levelProvider->MoveToNext(); }

 private:
  di::Inject<ILevelProvider> levelProvider{this};
};

}  // namespace levels
