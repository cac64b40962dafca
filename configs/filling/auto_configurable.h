#pragma once

#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <vector>

#include "configs/filling/configurable.h"
#include "configs/filling/configurable_provider.h"
#include "core/di/injection_binder.h"
#include "core/di/shared_registry.h"
#include "core/di/type_key.h"

namespace configs {

// A configuration class whose one instance is made at start-up, bound as the value of its own
// class (so every consumer receives that very object) and offered to the provider to be filled.
struct AutoConfigurableClass {
  const std::type_info* type;
  void (*Install)(di::InjectionBinder& binder, ConfigurableProvider& provider);
};

template <ConfigurationClass T>
AutoConfigurableClass AutoConfigurable() {
  return {&typeid(T), [](di::InjectionBinder& binder, ConfigurableProvider& provider) {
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
  // Once the objects are made (Close), a class registered late would never be made: that is a
  // std::logic_error, since the module registered it outside its RegisterTypes.
  void Add(const AutoConfigurableClass& configurable) {
    if (closed)
      throw std::logic_error("Configuration class " + di::DemangledName(*configurable.type) +
                             " registered after the configuration objects were made: register it in the module's "
                             "RegisterTypes");
    for (const auto& known : classes)
      if (*known.type == *configurable.type) return;
    classes.push_back(configurable);
  }
  // The classes, for making their objects; no class may join after this.
  const std::vector<AutoConfigurableClass>& Close() {
    closed = true;
    return classes;
  }

 private:
  std::vector<AutoConfigurableClass> classes;
  bool closed = false;
};

// Called from the owning module's type registration.
template <ConfigurationClass T>
void RegisterAutoConfigurable(di::InjectionBinder& binder) {
  di::SharedRegistry<AutoConfigurableClasses>(binder).Add(AutoConfigurable<T>());
}

}  // namespace configs
