#pragma once

#include <vector>

#include "core/async/action.h"
#include "core/async/coroutine_provider.h"
#include "core/di/injectable.h"
#include "saves/save_signals.h"
#include "saves/saver.h"

namespace saves {

// Turns save requests into at most one save per frame, made after all updates, and only while
// nothing blocks writing. Writing starts blocked by SaveBlockingContext::Initial; a request
// that meets a block is dropped, not postponed. Each SaveDisabled of a context needs its own
// SaveEnabled. Main thread only.
class SaveScheduler : public di::Injectable {
 public:
  ~SaveScheduler() override;

  void PostConstruct() override;

 private:
  void OnSaveRequested() { frameSaveRequested = true; }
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
};

}  // namespace saves
