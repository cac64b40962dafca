/*
 * Writes a rich-text report on how level configurations and area templates fit together. Validate
 * loads the templates once and hands the same list to both report functions, whose texts are
 * joined. Those two work from their arguments alone, so they can also be called with templates
 * obtained elsewhere.
 */
#include "levels/levels_validator.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/resources/resources.h"
#include "levels/area_rules.h"
#include "levels/area_template_loader.h"

namespace levels {

std::string PrefabLevelsValidator::Validate(const std::vector<std::shared_ptr<LevelConfig>>& configs) {
  const auto templates = AreaTemplateLoader(*resources).LoadAll();
  return LevelsReport(templates, configs) + AreaRulesReport(templates, configs);
}

std::string LevelsReport(const std::vector<std::shared_ptr<const AreaTemplate>>& templates,
                         const std::vector<std::shared_ptr<LevelConfig>>& configs) {
  std::string report = "<color=yellow>Level configs to areas prefabs matching verification:</color>\n";
  report += fmt::format("Amount of area prefabs loaded: {0};\n", templates.size());
  report += fmt::format("Amount of levels loaded: {0}\n", configs.size());
  // used[i] belongs to templates[i] and is filled across all configurations, so the warnings can
  // be written only after that loop.
  std::vector<bool> used(templates.size(), false);
  for (const auto& config : configs) {
    bool matched = false;
    // The scan goes on after a match to find duplicates: three templates with one id give two
    // error lines for the configuration, and all three count as used.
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

std::string AreaRulesReport(const std::vector<std::shared_ptr<const AreaTemplate>>& templates,
                            const std::vector<std::shared_ptr<LevelConfig>>& configs) {
  // Stays empty when no rule is broken, so Validate then adds nothing to the first report.
  std::string report;
  for (const auto& area : templates) {
    // Configurations sharing an area are reduced to their largest need: 3, 7 and 5 characters give
    // 7. An area that no configuration names is still checked, with 0.
    int charactersAmount = 0;
    for (const auto& config : configs)
      if (config->AreaId == area->AreaId()) charactersAmount = std::max(charactersAmount, config->CharactersAmount);
    for (const auto& broken : BrokenAreaRules(area->data(), charactersAmount))
      report += " <color=red>Error</color> Area <color=red>" + area->AreaId() + "</color> " + broken + "\n";
  }
  return report;
}

}  // namespace levels
