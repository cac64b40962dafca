#pragma once

// Brings in all of nlohmann/json (through the entries): include it only in .cpp files.

#include <memory>
#include <typeindex>
#include <vector>

#include "core/di/injection_binder.h"
#include "core/di/shared_registry.h"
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
  // A class registered twice keeps its first place.
  template <class T>
  void Add() {
    for (const auto& known : classes)
      if (known.entry.type == std::type_index(typeid(T))) return;
    classes.push_back({SaveComponentEntryOf<T>(), [] {
                         return std::unique_ptr<SaveComponentInjector>(std::make_unique<SaveComponentInjectorOf<T>>());
                       }});
  }
  const std::vector<SaveComponentClass>& All() const { return classes; }
  // std::invalid_argument when two classes share a name in the document.
  SaveComponentRegistry Registry() const {
    std::vector<SaveComponentEntry> entries;
    for (const auto& known : classes) entries.push_back(known.entry);
    return SaveComponentRegistry(std::move(entries));
  }

 private:
  std::vector<SaveComponentClass> classes;
};

// Called from the owning module's type registration.
template <class T>
void RegisterSaveComponent(di::InjectionBinder& binder) {
  di::SharedRegistry<SaveComponentClasses>(binder).template Add<T>();
}

}  // namespace saves
