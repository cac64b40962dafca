#pragma once

#include "core/di/injectable.h"
#include "engine/loop/clock.h"
#include "saves/pipeline/save_data.h"
#include "saves/runtime/save_injector.h"
#include "saves/runtime/saveables_registry.h"

namespace saves {

// Applies a loaded save to the registered owners and makes new saves from them.
class ISaver {
 public:
  virtual ~ISaver() = default;
  // Every owner, in registration order, gets its component or its initial state, then
  // OnPostLoad; an initial save only prepares them. Throws when an owner cannot take its part
  // ("Could not insert into {0}"), leaving the owners after it untouched.
  virtual void LoadFromSave(const SaveData& saveData) = 0;
  // The owners' current state, stamped now with this build's serialization version.
  virtual LocalSaveData CreateSave() = 0;
};

class Saver : public ISaver, public di::Injectable {
 public:
  void LoadFromSave(const SaveData& saveData) override;
  LocalSaveData CreateSave() override;

 private:
  SaveTime Now() const;

  di::Inject<ISaveablesRegistry> saveablesRegistry{this};
  di::Inject<ISaveInjector> saveInjector{this};
  di::Inject<engine::Clock> clock{this};
};

}  // namespace saves
