#pragma once

#include <memory>

#include "configs/configurable.h"
#include "configs/configurable_provider.h"
#include "core/di/injection_binder.h"

namespace configs {

// A configuration class whose one instance is made at start-up, bound as the value of its own
// class (so every consumer receives that very object) and offered to the provider to be filled.
struct AutoConfigurableClass {
  void (*Install)(di::InjectionBinder& binder, ConfigurableProvider& provider);
};

template <ConfigurationClass T>
constexpr AutoConfigurableClass AutoConfigurable() {
  return {[](di::InjectionBinder& binder, ConfigurableProvider& provider) {
    auto object = std::make_shared<T>();
    binder.Bind<T>().ToValue(object);
    provider.AddObjectToConfigure(Configurable::Of(std::move(object)));
  }};
}

}  // namespace configs
