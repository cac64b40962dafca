#pragma once

#include "core/di/injection_binder.h"
#include "saves/model/save_component_registry.h"

namespace saves {
class SaveComponentClasses;
}

namespace testing_support {

// The classes the game's modules register, for tests and benchmarks that use them without booting
// the game: the real installers of the module list register theirs into `binder`.
void RegisterGameTypes(di::InjectionBinder& binder);
// A binder holding them, made once.
di::InjectionBinder& GameTypes();
const saves::SaveComponentClasses& GameSaveClasses();
const saves::SaveComponentRegistry& GameSaveRegistry();

}  // namespace testing_support
