#pragma once

#include <memory>

#include "core/di/injectable.h"
#include "engine/loop/clock.h"
#include "saves/runtime/save_signals.h"
#include "saves/runtime/saveable.h"
#include "saves/runtime/saveables_registry.h"

namespace saves {

// The base of the owners of persistent state: once injected, the owner is in the registry, so
// it is given the loaded save and is part of every save written; ScheduleSave() asks for a save
// at the end of the frame. Owners override OnInjected() for their own set-up.
template <class T>
class SaveableComponent : public di::Injectable, public ISaveableOf<T> {
 public:
  ~SaveableComponent() override {
    if (saveables) saveables->Unregister(*this);
  }

  void PostConstruct() final {
    saveables->Register(*this);
    OnInjected();
  }

  void PrepareInitial() override { this->Deserialize(*PrepareInitialSave(), SaveTimeOf(clock->UtcNow())); }
  void OnPostLoad(std::chrono::milliseconds, SaveTime) override {}

 protected:
  virtual void OnInjected() {}
  // The state of a fresh game.
  virtual std::shared_ptr<T> PrepareInitialSave() { return std::make_shared<T>(); }

  void ScheduleSave() { saveRequested->Dispatch(); }

 private:
  di::Inject<SaveRequested> saveRequested{this};
  di::Inject<ISaveablesRegistry> saveables{this};
  di::Inject<engine::Clock> clock{this};
};

}  // namespace saves
