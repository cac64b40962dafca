#pragma once

#include <memory>

#include "engine/loop/coroutine.h"
#include "engine/loop/task.h"
#include "saves/pipeline/save_data.h"

namespace saves {

// Hands the chosen save from the start-up read to the apply step. Main thread only.
class SaveHolder {
 public:
  SaveHolder() = default;
  SaveHolder(const SaveHolder&) = delete;
  SaveHolder& operator=(const SaveHolder&) = delete;
  // A retrieval still waiting fails with std::logic_error "The save holder is gone": left
  // waiting, its coroutine and every one awaiting it would never end nor be freed.
  ~SaveHolder();

  // Completes the pending slot; std::logic_error when a save is already waiting to be taken.
  void SetSave(std::shared_ptr<const SaveData> save);
  // Waits for a SetSave and takes its save; the slot is then pending again.
  engine::Task<std::shared_ptr<const SaveData>> RetreiveAsync();

  void MakeSnapshot(std::shared_ptr<const SaveData> save) { snapshot = std::move(save); }
  // Sets the snapshot as the save and forgets it; std::logic_error "Trying to restore null
  // snapshot!" when there is none.
  void RestoreSnapshot();

 private:
  struct SlotAwaiter {
    SaveHolder& holder;
    bool await_ready() const noexcept { return holder.slot != nullptr; }
    void await_suspend(engine::coro::coroutine_handle<> awaiting) noexcept { holder.waiting = awaiting; }
    void await_resume() const;
  };

  std::shared_ptr<const SaveData> slot;
  engine::coro::coroutine_handle<> waiting;
  bool gone = false;  // in the destructor
  std::shared_ptr<const SaveData> snapshot;
};

}  // namespace saves
