/*
 * A one-place handover between coroutines: a retrieval suspends until SetSave fills the slot, then
 * empties it so that the next save can be set.
 */
#include "saves/pipeline/save_holder.h"

#include <stdexcept>
#include <utility>

namespace saves {

SaveHolder::~SaveHolder() {
  gone = true;
  // A waiter told of the end may try again; that retrieval fails the same way.
  while (waiting) std::exchange(waiting, {}).resume();
}

void SaveHolder::SlotAwaiter::await_resume() const {
  if (holder.gone) throw std::logic_error("The save holder is gone");
}

void SaveHolder::SetSave(std::shared_ptr<const SaveData> save) {
  if (slot) throw std::logic_error("The save is already set and not yet taken");
  slot = std::move(save);
  // The handle is cleared before resuming, because the resumed coroutine runs inside this call and
  // may wait again, storing a new handle here.
  if (waiting) std::exchange(waiting, {}).resume();
}

engine::Task<std::shared_ptr<const SaveData>> SaveHolder::RetreiveAsync() {
  co_await SlotAwaiter{*this};
  co_return std::exchange(slot, nullptr);
}

void SaveHolder::RestoreSnapshot() {
  if (!snapshot) throw std::logic_error("Trying to restore null snapshot!");
  SetSave(std::exchange(snapshot, nullptr));
}

}  // namespace saves
