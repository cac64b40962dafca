#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "configs/filling/configurable.h"
#include "configs/filling/configurable_provider.h"
#include "core/di/injection_binder.h"
#include "core/di/shared_registry.h"

namespace configs {

// A configuration class whose one instance is made at start-up, bound as the value of its own
// class (so every consumer receives that very object) and offered to the provider to be filled.
struct AutoConfigurableClass {
  std::type_index type;
  void (*Install)(di::InjectionBinder& binder, ConfigurableProvider& provider);
};

template <ConfigurationClass T>
AutoConfigurableClass AutoConfigurable() {
  return {typeid(T), [](di::InjectionBinder& binder, ConfigurableProvider& provider) {
            auto object = std::make_shared<T>();
            binder.Bind<T>().ToValue(object);
            provider.AddObjectToConfigure(Configurable::Of(std::move(object)));
          }};
}

// The auto-configurable classes of the modules, in the order they registered them; the configs
// module makes and binds one object of each.
class AutoConfigurableClasses {
 public:
  // A class registered twice keeps its first place: one object of it is made, bound and filled.
  void Add(const AutoConfigurableClass& configurable) {
    for (const auto& known : classes)
      if (known.type == configurable.type) return;
    classes.push_back(configurable);
  }
  const std::vector<AutoConfigurableClass>& All() const { return classes; }

 private:
  std::vector<AutoConfigurableClass> classes;
};

// Called from the owning module's type registration.
template <ConfigurationClass T>
void RegisterAutoConfigurable(di::InjectionBinder& binder) {
  di::SharedRegistry<AutoConfigurableClasses>(binder).Add(AutoConfigurable<T>());
}

}  // namespace configs
