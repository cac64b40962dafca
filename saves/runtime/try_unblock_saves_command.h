#pragma once

#include "core/di/command.h"
#include "saves/runtime/save_signals.h"

namespace saves {

// Lifts the block writing starts with: from now on save requests are written.
struct TryUnblockSavesCommand : di::Command {
  di::Inject<ChangeSaveBehaviour> changeSaveBehaviour{this};

  void Execute() override { changeSaveBehaviour->Dispatch(SaveBehaviour::SaveEnabled, SaveBlockingContext::Initial); }
};

}  // namespace saves
