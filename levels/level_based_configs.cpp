/*
 * Describes how the level flow's configuration maps to its keys and checks that the filled values
 * agree with each other. The check works across values, joining level records to the shipped areas
 * and the level order to the records, which no single record could do for itself.
 */
#include "levels/level_based_configs.h"

#include <string>
#include <unordered_set>

#include "configs/filling/config_property.h"

namespace levels {

// Returns the first problem found, or an empty text when the values fit. Level records are checked
// before the order, so an unknown area is reported ahead of a missing level.
std::string LevelBasedConfigs::ConfigProblem() const {
  if (!LevelsOrder) return {};  // a required value: its fill has failed already
  std::unordered_set<std::string> configured;
  for (const auto& level : LevelConfigs) {
    if (!level) continue;
    if (HasArea && !HasArea(level->AreaId))
      return "level " + level->LevelId + " names area " + level->AreaId + ", which the game does not ship";
    // A set is enough, since only the presence of an id matters; records sharing an id count once.
    configured.insert(level->LevelId);
  }
  for (const auto* ids : {&LevelsOrder->TutorialLevelsOrder, &LevelsOrder->MainLevelsOrder})
    for (const auto& id : *ids)
      if (!configured.contains(id)) return "the level order names " + id + ", which no level configuration has";
  return {};
}

const configs::ConfigClass& LevelBasedConfigs::Descriptors() {
  using configs::ConfigJsonProperty;
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const auto described = configs::ConfigClass::Of<LevelBasedConfigs>({
      ConfigJsonProperty("LevelsOrder", &LevelBasedConfigs::LevelsOrder, {.Key = "levels_order", .IsRequired = true}),
      ConfigJsonProperty("LevelSettings", &LevelBasedConfigs::LevelSettings, {.Key = "levels_settings", .IsRequired = true}),
      ConfigJsonProperty("LevelConfigs", &LevelBasedConfigs::LevelConfigs, {.Key = "level_", .IsMultiConfig = true, .IsRequired = true}),
      ConfigJsonProperty("Names", &LevelBasedConfigs::Names, {.Key = "names", .IsRequired = true}),
  });
  return described;
}

}  // namespace levels
