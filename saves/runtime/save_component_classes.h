#pragma once

// Brings in all of nlohmann/json (through the entries): include it only in .cpp files.

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <vector>

#include "core/di/injection_binder.h"
#include "core/di/shared_registry.h"
#include "core/di/type_key.h"
#include "saves/model/save_component_entry.h"
#include "saves/model/save_component_registry.h"
#include "saves/runtime/save_component_injector.h"

namespace saves {

// One save component class a module registered: how the document names and converts it, and
// how its injector is made.
struct SaveComponentClass {
  SaveComponentEntry entry;
  std::unique_ptr<SaveComponentInjector> (*makeInjector)();
};

// The save component classes of the modules, in the order they registered them. The saves
// module makes the document's name registry and one injector per class from it.
class SaveComponentClasses {
 public:
  // A class registered twice keeps its first place. Once the saves module has read the list
  // (Close), a class registered late would have no injector and no name in the document: that is
  // a std::logic_error, since the module registered it outside its RegisterTypes.
  template <class T>
  void Add() {
    if (closed)
      throw std::logic_error("Save component " + di::DemangledName(typeid(T)) +
                             " registered after the saves module read the list: register it in the module's "
                             "RegisterTypes");
    for (const auto& known : classes)
      if (known.entry.type == std::type_index(typeid(T))) return;
    classes.push_back({SaveComponentEntryOf<T>(), [] {
                         return std::unique_ptr<SaveComponentInjector>(std::make_unique<SaveComponentInjectorOf<T>>());
                       }});
  }
  const std::vector<SaveComponentClass>& All() const { return classes; }
  // No class may join after this.
  const SaveComponentClasses& Close() {
    closed = true;
    return *this;
  }
  // std::invalid_argument when two classes share a name in the document.
  SaveComponentRegistry Registry() const {
    std::vector<SaveComponentEntry> entries;
    for (const auto& known : classes) entries.push_back(known.entry);
    return SaveComponentRegistry(std::move(entries));
  }

 private:
  std::vector<SaveComponentClass> classes;
  bool closed = false;
};

// Called from the owning module's type registration.
template <class T>
void RegisterSaveComponent(di::InjectionBinder& binder) {
  di::SharedRegistry<SaveComponentClasses>(binder).template Add<T>();
}

}  // namespace saves
