#include "levels/level_commands.h"

#include "engine/log/log.h"

namespace levels {

void PrepareCurrentLevelCommand::Execute() {
  const Level level = levelProvider->CurrentLevel();
  Retain();
  levelReadyToStart->AddOnce([this](const Level&) { Release(); });
  prepareLevel->Dispatch(level);
}

void PrepareCharactersCommand::Execute() {
  engine::Log::Info("PrepareCharactersCommand");
  characterManager->PrepareCharacters(levelProvider->CurrentLevel().Config()->CharactersAmount);
}

}  // namespace levels
