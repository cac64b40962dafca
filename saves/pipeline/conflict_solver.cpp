/*
 * Settles which of two saves to use: Solve first handles saves with errors or without components,
 * and passes the pair to WeighByMeta only when both hold components.
 */
#include "saves/pipeline/conflict_solver.h"

#include <utility>

namespace saves {

using Save = std::shared_ptr<const SaveData>;

namespace {

// Null both for a save without a model and for a model without a meta, so non-null metas prove
// that Result may be dereferenced.
const SaveMeta* MetaOf(const SaveData& save) { return save.Result ? save.Result->Meta.get() : nullptr; }

Save WeighByMeta(Save local, Save remote) {
  const SaveMeta* localMeta = MetaOf(*local);
  const SaveMeta* remoteMeta = MetaOf(*remote);
  if (!localMeta || !remoteMeta) return remote;
  if (localMeta->IsEqualTo(*remoteMeta))
    return local->Result->TimeStamp() >= remote->Result->TimeStamp() ? std::move(local) : std::move(remote);
  const auto compared = localMeta->CompareTo(*remoteMeta);
  if (!compared) return remote;
  // BestOne is matched by address, so CompareTo must return one of the two compared objects; a
  // copy or null would choose the remote save.
  if (compared->AreEqual || compared->BestOne == localMeta) return local;
  return remote;
}

}  // namespace

ConflictSolveResult AutoConflictSolver::Solve(Save local, Save remote) const {
  // Errors are tested before emptiness, so two failed saves without models give BothCorrupted, not
  // BothEmpty. A single save with errors is judged only by whether it is empty.
  if (local->HasErrors && remote->HasErrors) return {ConflictSolveStatus::BothCorrupted, nullptr};
  if (local->IsEmpty() && remote->IsEmpty()) return {ConflictSolveStatus::BothEmpty, nullptr};
  if (local->IsEmpty()) return {ConflictSolveStatus::Solved, std::move(remote)};
  if (remote->IsEmpty()) return {ConflictSolveStatus::Solved, std::move(local)};
  return {ConflictSolveStatus::Solved, WeighByMeta(std::move(local), std::move(remote))};
}

}  // namespace saves
