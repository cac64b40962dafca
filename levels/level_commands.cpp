#include "levels/level_commands.h"

#include "engine/log/log.h"

namespace levels {

void PrepareCurrentLevelCommand::Execute() {
  const Level level = levelProvider->CurrentLevel();
  Retain();
  // Weak: a command still waiting when its context goes is destroyed with it.
  levelReadyToStart->AddOnce([self = weak_from_this()](const Level&) {
    if (auto command = self.lock()) command->Release();
  });
  prepareLevel->Dispatch(level);
}

void PrepareCharactersCommand::Execute() {
  engine::Log::Info("PrepareCharactersCommand");
  characterManager->PrepareCharacters(levelProvider->CurrentLevel().Config()->CharactersAmount);
}

}  // namespace levels
