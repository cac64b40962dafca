#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "core/di/type_key.h"
#include "saves/format/save_time.h"

namespace saves {

// A game service that owns persistent state: it is given its part of the loaded save once at
// start, or asked to start afresh.
class ISaveable {
 public:
  virtual ~ISaveable() = default;
  // Sets the initial state: there is no save for this owner.
  virtual void PrepareInitial() = 0;
  // Called on every owner once all of them have their state from the save.
  virtual void OnPostLoad(std::chrono::milliseconds timeSinceSave, SaveTime utcNow) = 0;
};

// An owner whose state is the save component T.
template <class T>
class ISaveableOf : public virtual ISaveable {
 public:
  // The current state as a fresh T: it is written on a worker thread while the owner goes on,
  // so the owner must not keep changing it. Nothing fails the save.
  virtual std::shared_ptr<T> Serialize() = 0;
  // Restores the state from `save`, made at `lastSaveTime`.
  virtual void Deserialize(const T& save, SaveTime lastSaveTime) = 0;
};

// The owner's class, as the save logs name it.
inline std::string NameOf(const ISaveable& owner) { return di::ShortName(di::DemangledName(typeid(owner))); }

}  // namespace saves
