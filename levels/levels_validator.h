#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/di/injectable.h"
#include "levels/area_template.h"
#include "levels/level_config.h"

namespace engine {
class Resources;
}

namespace levels {

// Checks level configurations against the area templates the game ships.
class ILevelsValidator {
 public:
  virtual ~ILevelsValidator() = default;
  // A text report: the counts, then an error line for each configuration naming no template or
  // several, then a warning line for each template no configuration names, then an error line
  // for each content rule an area breaks (AreaRulesReport). Logs nothing.
  virtual std::string Validate(const std::vector<std::shared_ptr<LevelConfig>>& configs) = 0;
};

// Validates against every template under "Levels/Generated"; throws engine::ResourceError for a
// malformed area file.
class PrefabLevelsValidator : public ILevelsValidator, public di::Injectable {
 public:
  std::string Validate(const std::vector<std::shared_ptr<LevelConfig>>& configs) override;

 private:
  di::Inject<engine::Resources> resources{this};
};

// The report of Validate for these templates, in their order. `configs` holds no null record.
std::string LevelsReport(const std::vector<std::shared_ptr<const AreaTemplate>>& templates,
                         const std::vector<std::shared_ptr<LevelConfig>>& configs);

// An error line for each content rule (levels/area_rules.h) each template breaks, naming the area;
// a template needs bot spawners for the largest CharactersAmount of the configurations naming it.
std::string AreaRulesReport(const std::vector<std::shared_ptr<const AreaTemplate>>& templates,
                            const std::vector<std::shared_ptr<LevelConfig>>& configs);

}  // namespace levels
