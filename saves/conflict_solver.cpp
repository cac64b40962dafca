/*
 * Chooses between two saves by rule: the remote one wins unless it alone is empty, and no data is
 * returned when both are corrupted or both are empty.
 */
#include "saves/conflict_solver.h"

#include <utility>

namespace saves {

ConflictSolveResult AutoConflictSolver::Solve(std::shared_ptr<const SaveData> local,
                                              std::shared_ptr<const SaveData> remote) const {
  // Tested first, so two corrupted saves are not reported as empty.
  if (local->HasErrors && remote->HasErrors) return {ConflictSolveStatus::BothCorrupted, nullptr};
  if (local->IsEmpty() && remote->IsEmpty()) return {ConflictSolveStatus::BothEmpty, nullptr};
  if (local->IsEmpty()) return {ConflictSolveStatus::Solved, std::move(remote)};
  return {ConflictSolveStatus::Solved, remote->IsEmpty() ? std::move(local) : std::move(remote)};
}

}  // namespace saves
