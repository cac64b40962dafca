#pragma once

#include <vector>

#include "core/async/action.h"
#include "core/async/coroutine_provider.h"
#include "core/di/injectable.h"
#include "core/di/scoped_connection.h"
#include "saves/runtime/save_signals.h"
#include "saves/runtime/saver.h"

namespace saves {

// Turns save requests into at most one save per frame, made after all updates, and only while
// nothing blocks writing. Writing starts blocked by SaveBlockingContext::Initial; a request
// that meets a block, when it is made or at the end of its frame, is dropped, not postponed:
// the start-up may lift its block in the very frame a module asked for a save while starting,
// and that request must not be written. Each SaveDisabled of a context needs its own
// SaveEnabled. Main thread only.
class SaveScheduler : public di::Injectable {
 public:
  ~SaveScheduler() override;

  void PostConstruct() override;

 private:
  void OnSaveRequested() { frameSaveRequested = frameSaveRequested || saveBlockers.empty(); }
  void OnChangeSaveBehaviour(SaveBehaviour behaviour, SaveBlockingContext context);
  void OnLateUpdate();

  di::Inject<SaveRequested> saveRequested{this};
  di::Inject<core::ICoroutineProvider> coroutiner{this};
  di::Inject<ChangeSaveBehaviour> changeSaveBehaviour{this};
  di::Inject<SaveReady> saveReady{this};
  di::Inject<ISaver> saver{this};

  bool frameSaveRequested = false;
  std::vector<SaveBlockingContext> saveBlockers{SaveBlockingContext::Initial};
  core::Action lateUpdate;
  // Last, so the listeners go first when the scheduler does.
  di::ScopedConnection requested;
  di::ScopedConnection behaviourChanged;
};

}  // namespace saves
