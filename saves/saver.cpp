#include "saves/saver.h"

#include <stdexcept>

namespace saves {

SaveTime Saver::Now() const { return SaveTimeOf(clock->UtcNow()); }

void Saver::LoadFromSave(const SaveData& saveData) {
  // A copy: an owner made while the save is applied registers itself without upsetting the walk
  // (and misses this load).
  const auto owners = saveablesRegistry->Saveables();
  if (saveData.IsInitial()) {
    for (ISaveable* owner : owners) owner->PrepareInitial();
    return;
  }
  if (!saveData.Result) throw std::logic_error("The save to apply holds no model");
  const SaveModel& model = *saveData.Result;
  const SaveTime lastSaveTime = model.TimeStamp();
  for (ISaveable* owner : owners)
    if (!saveInjector->TryInjectSaves(model.Components, *owner, lastSaveTime))
      throw std::runtime_error("Could not insert into " + NameOf(*owner));
  for (ISaveable* owner : owners) {
    const SaveTime now = Now();
    owner->OnPostLoad(now - lastSaveTime, now);
  }
}

LocalSaveData Saver::CreateSave() {
  SaveModel model{SerializationHeader(Now()), {}};
  for (ISaveable* owner : saveablesRegistry->Saveables()) model.Components.push_back(saveInjector->GetSave(*owner));
  return LocalSaveData(std::move(model));
}

}  // namespace saves
