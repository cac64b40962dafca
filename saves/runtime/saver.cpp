#include "saves/runtime/saver.h"

#include <chrono>
#include <limits>
#include <stdexcept>

namespace saves {
namespace {

// `now - then`, held within the range of milliseconds: the date comes from the file and may be
// anything, up to the extremes of 64 bits.
std::chrono::milliseconds Elapsed(SaveTime then, SaveTime now) {
  using Count = std::chrono::milliseconds::rep;
  constexpr Count kMax = std::numeric_limits<Count>::max(), kMin = std::numeric_limits<Count>::min();
  const Count to = now.time_since_epoch().count(), from = then.time_since_epoch().count();
  if (from < 0 && to > kMax + from) return std::chrono::milliseconds(kMax);
  if (from > 0 && to < kMin + from) return std::chrono::milliseconds(kMin);
  return std::chrono::milliseconds(to - from);
}

}  // namespace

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
    owner->OnPostLoad(Elapsed(lastSaveTime, now), now);
  }
}

LocalSaveData Saver::CreateSave() {
  SaveModel model{SerializationHeader(Now()), {}};
  for (ISaveable* owner : saveablesRegistry->Saveables()) model.Components.push_back(saveInjector->GetSave(*owner));
  return LocalSaveData(std::move(model));
}

}  // namespace saves
