#pragma once

#include <memory>

#include "core/di/command.h"
#include "engine/loop/task.h"
#include "engine/platform/platform.h"
#include "saves/pipeline/save_holder.h"
#include "saves/pipeline/save_pipeline.h"
#include "saves/runtime/save_debug_dumps.h"
#include "saves/runtime/saver.h"

namespace saves {

// Holds the start-up sequence until the save read at start has been applied to every owner.
// When applying fails, the errors are logged and the game quits without going on: going on from
// a half-applied state would let the next save overwrite the player's progress on disk.
struct WaitAndApplySaveCommand : di::Command {
  di::Inject<SaveHolder> saveHolder{this};
  di::Inject<ISaver> saver{this};
  di::Inject<SaveDebugDumps> dumps{this};
  di::Inject<SavePipeline> pipeline{this};
  di::Inject<engine::Platform> platform{this};

  void Execute() override;

 private:
  engine::Task<> WaitAndApply();
};

}  // namespace saves
