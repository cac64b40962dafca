/*
 * Passes the level classes to the configuration and save registration helpers with one binder; a
 * new save component here needs its own RegisterSaveComponent call.
 */
#include "levels/level_types.h"

#include "configs/filling/auto_configurable.h"
#include "levels/level_based_configs.h"
#include "levels/level_save.h"
#include "levels/user_save.h"
#include "saves/runtime/save_component_classes.h"

namespace levels {

void RegisterLevelTypes(di::InjectionBinder& binder) {
  configs::RegisterAutoConfigurable<LevelBasedConfigs>(binder);
  saves::RegisterSaveComponent<LevelSave>(binder);
  saves::RegisterSaveComponent<UserSave>(binder);
}

}  // namespace levels
