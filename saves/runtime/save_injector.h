#pragma once

#include <memory>
#include <vector>

#include "saves/runtime/save_component_injector.h"

namespace saves {

class SaveComponentClasses;

// Hands each owner its component of a save and takes it back for a new save, through one
// injector per component class.
class ISaveInjector {
 public:
  virtual ~ISaveInjector() = default;

  template <class T>
  void RegisterSave() {
    Register(std::make_unique<SaveComponentInjectorOf<T>>());
  }
  // An injector for every component class the modules registered; logs the classes registered.
  virtual void AutoRegisterSaves() = 0;
  // Gives `persistent` its component from `saves`, or its initial state when `saves` has none;
  // false when the owner could not take it. std::logic_error when no injector knows the owner.
  virtual bool TryInjectSaves(const SaveComponents& saves, ISaveable& persistent, SaveTime lastSaveTime) = 0;
  // The owner's state as a component; std::logic_error when no injector knows the owner or the
  // owner gave nothing.
  virtual std::shared_ptr<ISaveComponent> GetSave(ISaveable& persistent) = 0;

 protected:
  // Adds `injector` unless one of its class is there (logged "trying to add duplicate injector:
  // {0}, ignoring"); whether it was added.
  virtual bool Register(std::unique_ptr<SaveComponentInjector> injector) = 0;
};

class SaveInjector : public ISaveInjector {
 public:
  // `classes` are the ones AutoRegisterSaves registers; they must outlive it.
  explicit SaveInjector(const SaveComponentClasses& classes) : classes(classes) {}

  void AutoRegisterSaves() override;
  bool TryInjectSaves(const SaveComponents& saves, ISaveable& persistent, SaveTime lastSaveTime) override;
  std::shared_ptr<ISaveComponent> GetSave(ISaveable& persistent) override;

 protected:
  bool Register(std::unique_ptr<SaveComponentInjector> injector) override;

 private:
  const SaveComponentInjector& InjectorFor(ISaveable& persistent) const;

  const SaveComponentClasses& classes;
  std::vector<std::unique_ptr<SaveComponentInjector>> injectors;
};

}  // namespace saves
