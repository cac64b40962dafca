/*
 * Keeps tween states sorted by id and finds them by binary search.
 */
#include "engine/tween/tween_store.h"

#include <algorithm>

namespace engine::detail {

TweenState& TweenStore::Add(std::unique_ptr<TweenState> state) {
  // Ids start at 1, so the 0 of an empty handle is never found.
  state->id = ++lastId;
  TweenState& added = *state;
  list.push_back({added.id, std::move(state)});
  return added;
}

TweenStore::Slot* TweenStore::FindSlot(TweenId id) {
  const auto it =
      std::lower_bound(list.begin(), list.end(), id,
                       [](const Slot& slot, TweenId wanted) { return slot.id < wanted; });
  // Killed states stay listed until Compact, so they are turned away here.
  if (it == list.end() || it->id != id || !it->state || it->state->killed) return nullptr;
  return &*it;
}

TweenState* TweenStore::Find(TweenId id) {
  Slot* slot = FindSlot(id);
  return slot ? slot->state.get() : nullptr;
}

std::unique_ptr<TweenState> TweenStore::Take(TweenId id) {
  Slot* slot = FindSlot(id);
  // The emptied slot stays, which keeps the indices of a running walk valid.
  return slot ? std::move(slot->state) : nullptr;
}

void TweenStore::Compact() {
  std::erase_if(list, [](const Slot& slot) { return !slot.state || slot.state->killed; });
}

}  // namespace engine::detail
