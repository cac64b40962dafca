#include "levels/level_based_configs.h"

#include "configs/config_property.h"

namespace levels {

const configs::ConfigClass& LevelBasedConfigs::Descriptors() {
  using configs::ConfigJsonProperty;
  static const auto described = configs::ConfigClass::Of<LevelBasedConfigs>({
      ConfigJsonProperty("LevelsOrder", &LevelBasedConfigs::LevelsOrder, {.Key = "levels_order", .IsRequired = true}),
      ConfigJsonProperty("LevelSettings", &LevelBasedConfigs::LevelSettings, {.Key = "levels_settings", .IsRequired = true}),
      ConfigJsonProperty("LevelConfigs", &LevelBasedConfigs::LevelConfigs, {.Key = "level_", .IsMultiConfig = true, .IsRequired = true}),
      ConfigJsonProperty("Names", &LevelBasedConfigs::Names, {.Key = "names", .IsRequired = true}),
  });
  return described;
}

}  // namespace levels
