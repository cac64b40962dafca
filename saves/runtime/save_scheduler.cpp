/*
 * Gathers the frame's save requests in one flag and settles it in late update, where a save is
 * made and dispatched if the list of blockers is empty.
 */
#include "saves/runtime/save_scheduler.h"

#include <algorithm>

#include "engine/log/log.h"

namespace saves {

SaveScheduler::~SaveScheduler() {
  if (coroutiner) coroutiner->StopAction(lateUpdate);  // not when it was never injected
}

void SaveScheduler::PostConstruct() {
  requested = saveRequested->Connect(this, &SaveScheduler::OnSaveRequested);
  behaviourChanged = changeSaveBehaviour->Connect(this, &SaveScheduler::OnChangeSaveBehaviour);
  lateUpdate = core::Action([this] { OnLateUpdate(); });
  coroutiner->PerformOnLateUpdate(lateUpdate);
}

void SaveScheduler::OnChangeSaveBehaviour(SaveBehaviour behaviour, SaveBlockingContext context) {
  if (behaviour == SaveBehaviour::SaveDisabled) {
    saveBlockers.push_back(context);
    return;
  }
  const auto blocker = std::find(saveBlockers.begin(), saveBlockers.end(), context);
  if (blocker == saveBlockers.end()) {
    engine::Log::Error("trying to remove {0} blocking context when it wasn't blocking!", NameOf(context));
    return;
  }
  // Erases one entry only: after two Tutorial disables, the first enable leaves one Tutorial in
  // the list and saving stays blocked.
  saveBlockers.erase(blocker);
}

void SaveScheduler::OnLateUpdate() {
  if (!frameSaveRequested) return;
  // Cleared before the blocker check, so a blocked request is dropped, and before CreateSave, so a
  // request made during it counts for the next frame.
  frameSaveRequested = false;
  if (saveBlockers.empty()) saveReady->Dispatch(saver->CreateSave());
}

}  // namespace saves
