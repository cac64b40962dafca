/*
 * Checks a resources folder's level configurations without starting the game. ValidateLevels first
 * turns away a folder with nothing to check, then fills the configurations from the local texts
 * and passes them to the validator, which it gets from a small injector of its own. The
 * validator's report goes to one stream and the reason for a run that could not finish to the
 * other; the result, 0 or 1, serves as the exit status.
 */
#include "app/validate_levels.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "configs/fetching/config_fetcher.h"
#include "configs/fetching/resources_configs.h"
#include "configs/filling/config_property_filler_factory.h"
#include "configs/filling/configurable.h"
#include "configs/filling/parser.h"
#include "configs/filling/property_fill_error.h"
#include "core/di/injection_binder.h"
#include "engine/resources/resources.h"
#include "levels/level_based_configs.h"
#include "levels/levels_validator.h"

namespace vorpelquist {
namespace {

// The validator returns plain text, so this marker decides the exit status. It must match the
// validator's wording exactly, leading space included, or reported errors would end in status 0.
constexpr std::string_view kErrorLine = " <color=red>Error</color>";

// The level configurations of the local config texts, fetched and read as the configuration
// module fills LevelBasedConfigs at start-up.
std::vector<std::shared_ptr<levels::LevelConfig>> LocalLevelConfigs(const engine::Resources& resources) {
  configs::ConfigFetcher local(std::make_shared<configs::ResourcesConfigWrapper>(resources));
  local.StartFetching();
  // IsLoaded is asked only after the wait, when fetching has come to an end.
  local.Wait();
  if (!local.IsLoaded()) throw std::runtime_error("The local config texts cannot be read");
  const auto levelBased = std::make_shared<levels::LevelBasedConfigs>();
  const auto object = configs::Configurable::Of(levelBased);
  // Both sources point at the local fetcher, so whichever one a filler reads, it gets the local
  // texts.
  const configs::ConfigPropertyFillerFactory fillers({.Primary = &local, .Secondary = &local},
                                                     std::make_unique<configs::Parser>());
  // Only the level configurations are filled; the other properties are not needed here and stay as
  // constructed.
  for (const auto& property : object.configClass().properties())
    if (property.name() == "LevelConfigs")
      fillers.CreateFillerFor(property)->Fill(object, property, property.key(), property.attribute().IsMultiConfig);
  return levelBased->LevelConfigs;
}

// Why `resources` has nothing to validate: no folder, no level configuration texts or no areas;
// empty when it has something.
std::string NothingToValidate(const engine::Resources& resources) {
  const std::string folder = resources.Root().string();
  // Existence is tested before the kind, so a missing folder and a plain file get different
  // messages.
  if (!std::filesystem::exists(resources.Root())) return "the resources folder " + folder + " does not exist";
  if (!std::filesystem::is_directory(resources.Root())) return "the resources folder " + folder + " is not a folder";
  const auto texts = resources.List("Configs");
  // The underscore is part of the prefix: Configs/level_12 counts, Configs/levels does not.
  const auto isLevel = [](const std::string& path) { return path.starts_with("Configs/level_"); };
  if (std::none_of(texts.begin(), texts.end(), isLevel))
    return folder + " holds no level configurations (Configs/level_*)";
  if (resources.List("Levels/Generated").empty()) return folder + " holds no level areas (Levels/Generated)";
  return {};
}

}  // namespace

int ValidateLevels(const std::filesystem::path& resourcesDir, std::ostream& out, std::ostream& problems) {
  engine::Resources resources(resourcesDir);
  if (const std::string nothing = NothingToValidate(resources); !nothing.empty()) {
    problems << "vorpelquist: " << nothing << "\n";
    return 1;
  }
  di::InjectionBinder binder;
  binder.Bind<engine::Resources>().ToValue(resources);
  binder.Bind<levels::ILevelsValidator>().To<levels::PrefabLevelsValidator>().ToSingleton();
  // Reading the configurations happens inside the try as well, so an unreadable text ends in a
  // message and status 1.
  try {
    const std::string report = binder.GetInstance<levels::ILevelsValidator>()->Validate(LocalLevelConfigs(resources));
    out << report;
    return report.find(kErrorLine) == std::string::npos ? 0 : 1;
  } catch (const configs::PropertyFillError& error) {
    problems << "vorpelquist: " << error.what() << "\n" << error.innerMessage() << "\n";
  } catch (const std::exception& error) {
    problems << "vorpelquist: " << error.what() << "\n";
  }
  return 1;
}

}  // namespace vorpelquist
