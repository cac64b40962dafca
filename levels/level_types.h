#pragma once

#include "core/di/injection_binder.h"

namespace levels {

// Registers the classes the level progression owns: its configuration (LevelBasedConfigs) and
// the save components of its owners (LevelSave, UserSave).
void RegisterLevelTypes(di::InjectionBinder& binder);

}  // namespace levels
