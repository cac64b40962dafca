#include "levels/levels_validator.h"

#include <fmt/core.h>

#include "engine/resources/resources.h"
#include "levels/area_template_loader.h"

namespace levels {

std::string PrefabLevelsValidator::Validate(const std::vector<std::shared_ptr<LevelConfig>>& configs) {
  return LevelsReport(AreaTemplateLoader(*resources).LoadAll(), configs);
}

std::string LevelsReport(const std::vector<std::shared_ptr<const AreaTemplate>>& templates,
                         const std::vector<std::shared_ptr<LevelConfig>>& configs) {
  std::string report = "<color=yellow>Level configs to areas prefabs matching verification:</color>\n";
  report += fmt::format("Amount of area prefabs loaded: {0};\n", templates.size());
  report += fmt::format("Amount of levels loaded: {0}\n", configs.size());
  std::vector<bool> used(templates.size(), false);
  for (const auto& config : configs) {
    bool matched = false;
    for (std::size_t i = 0; i < templates.size(); ++i) {
      if (templates[i]->AreaId() != config->AreaId) continue;
      used[i] = true;
      if (matched)
        report += " <color=red>Error</color> Level config with id: <color=red>" + config->LevelId +
                  "</color> has multiple areas id matching!\n";
      matched = true;
    }
    if (!matched)
      report += " <color=red>Error</color> Level config with id: <color=red>" + config->LevelId +
                "</color> hasn't matching areas prefab with id <color=red>" + config->AreaId + "</color>!\n";
  }
  for (std::size_t i = 0; i < templates.size(); ++i)
    if (!used[i])
      report += " <color=yellow>Warning</color> Area prefab with id <color=yellow>" + templates[i]->AreaId() +
                "</color> wasn't used in current levels list.\n";
  return report;
}

}  // namespace levels
