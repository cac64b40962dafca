#pragma once

#include <memory>

#include "core/di/injection_binder.h"
#include "engine/loop/clock.h"
#include "saves/runtime/save_injector.h"
#include "saves/runtime/save_signals.h"
#include "saves/runtime/saveables_registry.h"
#include "saves/runtime/saver.h"
#include "tests/support/game_types.h"

namespace saves::testing {

// What owners and the Saver need, bound as the saves module binds it, with the game's component
// classes registered and `clock` as the time.
inline void BindSaver(di::InjectionBinder& binder, engine::Clock& clock) {
  binder.Bind<engine::Clock>().ToValue(clock);
  binder.Bind<SaveRequested>().ToSingleton();
  binder.Bind<ISaveablesRegistry>().To<SaveablesRegistry>().ToSingleton();
  auto injector = std::make_shared<SaveInjector>(testing_support::GameSaveClasses());
  injector->AutoRegisterSaves();
  binder.Bind<ISaveInjector>().ToValue(injector);
  binder.Bind<ISaver>().To<Saver>().ToSingleton();
}

}  // namespace saves::testing
