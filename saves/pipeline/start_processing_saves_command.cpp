/*
 * Reads the remote save and then the local one in a coroutine started by Execute, and turns the
 * solver's verdict into one SetSave call, which lets a waiting retrieval go on.
 */
#include "saves/pipeline/start_processing_saves_command.h"

#include <utility>

#include "saves/io/save_file_name.h"

namespace saves {

void StartProcessingSavesCommand::Execute() { Process(shared_from_this()); }

// The unnamed parameter holds the command until the save is handed over.
engine::Task<> StartProcessingSavesCommand::Process(std::shared_ptr<Command>) {
  auto remoteSave = std::make_shared<RemoteSaveData>(co_await pipeline->GetSaveModelAsync(*remote, {}));
  auto localSave = std::make_shared<LocalSaveData>(co_await pipeline->GetLocalSaveModelAsync(*local, kSaveFileName));
  ConflictSolveResult solved = solver->Solve(std::move(localSave), std::move(remoteSave));
  // A forced choice can still be null or hold no model, so here the result is looked at as well as
  // the status.
  const bool nothingChosen = solved.Status == ConflictSolveStatus::BothCorrupted ||
                             solved.Status == ConflictSolveStatus::BothEmpty ||
                             (solved.Status == ConflictSolveStatus::Forced && (!solved.Result || solved.Result->IsEmpty()));
  if (nothingChosen)
    holder->SetSave(std::make_shared<InitialSaveData>());
  else
    holder->SetSave(std::move(solved.Result));
}

}  // namespace saves
