#pragma once

#include <algorithm>
#include <vector>

#include "saves/runtime/saveable.h"

namespace saves {

// The owners of persistent state, in registration order: the order they are given the loaded
// save and the order of the components in every save written. Main thread only.
class ISaveablesRegistry {
 public:
  virtual ~ISaveablesRegistry() = default;
  virtual const std::vector<ISaveable*>& Saveables() const = 0;
  // Appends `saveable`; registering twice lists it twice.
  virtual void Register(ISaveable& saveable) = 0;
  // Takes out an owner that is going away.
  virtual void Unregister(ISaveable& saveable) = 0;
};

class SaveablesRegistry : public ISaveablesRegistry {
 public:
  const std::vector<ISaveable*>& Saveables() const override { return saveables; }
  void Register(ISaveable& saveable) override { saveables.push_back(&saveable); }
  void Unregister(ISaveable& saveable) override { std::erase(saveables, &saveable); }

 private:
  std::vector<ISaveable*> saveables;
};

}  // namespace saves
