#pragma once

#include <memory>

#include "core/di/command.h"
#include "engine/loop/task.h"
#include "saves/io/local_save_worker.h"
#include "saves/io/save_io.h"
#include "saves/io/save_worker_names.h"
#include "saves/pipeline/conflict_solver.h"
#include "saves/pipeline/save_holder.h"
#include "saves/pipeline/save_pipeline.h"

namespace saves {

// Reads the remote ("Online") and the local ("Offline", over kSaveFileName, falling back to its
// backup) saves, lets the conflict solver choose, and hands the choice, or an initial save when
// there is none, to the SaveHolder. The start-up sequence does not wait for it: the command is
// not retained, its read keeps it alive until the holder has the save.
struct StartProcessingSavesCommand : di::Command {
  di::Inject<SavePipeline> pipeline{this};
  di::Inject<ISaveIoWorker> remote{this, kOnlineWorker};
  di::Inject<LocalSaveWorker> local{this, kOfflineWorker};
  di::Inject<IAutoConflictSolver> solver{this};
  di::Inject<SaveHolder> holder{this};

  void Execute() override;

 private:
  engine::Task<> Process(std::shared_ptr<Command> keepAlive);
};

}  // namespace saves
