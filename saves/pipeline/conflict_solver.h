#pragma once

#include <memory>
#include <utility>

#include "saves/pipeline/save_data.h"

namespace saves {

enum class ConflictSolveStatus { Solved = 0, Forced = 1, NotSolved = 2, BothCorrupted = 3, BothEmpty = 4 };

struct ConflictSolveResult {
  ConflictSolveStatus Status;
  std::shared_ptr<const SaveData> Result;  // absent when neither save is chosen
};

// Chooses between the local and the remote save.
class IAutoConflictSolver {
 public:
  virtual ~IAutoConflictSolver() = default;
  virtual ConflictSolveResult Solve(std::shared_ptr<const SaveData> local, std::shared_ptr<const SaveData> remote) const = 0;
};

// Both with errors: BothCorrupted. Both empty: BothEmpty. One empty: the other. Both present,
// they are weighed by their metas: a local save without one gives way to the remote one (which is
// every case in this game, whose saves carry no meta); equal metas pick the newer save (the local
// one on a tie); otherwise the better meta's save, the local one when the metas call themselves
// equal, and the remote one when they cannot be compared.
class AutoConflictSolver : public IAutoConflictSolver {
 public:
  ConflictSolveResult Solve(std::shared_ptr<const SaveData> local, std::shared_ptr<const SaveData> remote) const override;
};

class LocalOnlyConflictSolver : public IAutoConflictSolver {
 public:
  ConflictSolveResult Solve(std::shared_ptr<const SaveData> local, std::shared_ptr<const SaveData>) const override {
    return {ConflictSolveStatus::Forced, std::move(local)};
  }
};

class RemoteOnlyConflictSolver : public IAutoConflictSolver {
 public:
  ConflictSolveResult Solve(std::shared_ptr<const SaveData>, std::shared_ptr<const SaveData> remote) const override {
    return {ConflictSolveStatus::Forced, std::move(remote)};
  }
};

}  // namespace saves
