#pragma once

#include <memory>

#include "core/di/injection_binder.h"
#include "engine/resources/resources.h"

namespace core::testing_support {

// A settings holder made as the context makes it: its record read from `resources`.
template <class Settings>
std::shared_ptr<Settings> LoadSettings(engine::Resources& resources) {
  di::InjectionBinder binder;
  binder.Bind<engine::Resources>().ToValue(resources);
  binder.Bind<Settings>().ToSingleton();
  return binder.GetInstance<Settings>();
}

}  // namespace core::testing_support
