/*
 * Fills an object in stages: its values property by property, a check that they fit together, then
 * post-processing. A failed check repeats the fill once through the secondary factory. Errors of a
 * single property or post-processor are logged and passed over, while RequiredConfigError leaves
 * Fill() before any post-processor has run.
 */
#include "configs/filling/config_type_filler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "configs/filling/property_fill_error.h"
#include "engine/log/log.h"

namespace configs {

void ConfigTypeFiller::FillProperties(const Configurable& classToBeFilled,
                                      const ConfigPropertyFillerFactory& factory) const {
  for (const auto& property : classToBeFilled.configClass().properties()) {
    try {
      factory.CreateFillerFor(property)->Fill(classToBeFilled, property, property.key(),
                                              property.attribute().IsMultiConfig);
    } catch (const PropertyFillError& error) {
      // An exception thrown in this handler is not caught by the catch (...) beside it, so it ends
      // the loop and reaches the caller.
      if (property.attribute().IsRequired)
        throw RequiredConfigError({{property.key(), property.attribute().IsMultiConfig}}, error.innerMessage());
      engine::Log::Exception(std::current_exception());
    } catch (...) {
      // A property that is not JSON lands here too: the factory throws std::invalid_argument for
      // it, and the loop goes on.
      engine::Log::Exception(std::current_exception());
    }
  }
}

void ConfigTypeFiller::Fill(const Configurable& classToBeFilled) const {
  const auto& properties = classToBeFilled.configClass().properties();
  FillProperties(classToBeFilled, fillerFactory);
  // Each value may be usable alone and still not fit the others (a level order naming a level
  // that has no configuration): the secondary values are meant to fit together.
  if (std::string problem = classToBeFilled.Problem(); !problem.empty()) {
    engine::Log::Error("Config values of {0} do not fit together: {1}. They are all read again from the "
                       "secondary values.",
                       classToBeFilled.configClass().name(), problem);
    FillProperties(classToBeFilled, secondaryFillerFactory);
    // Asked again because an optional property that the second pass could not fill still holds its
    // value from the first.
    if (problem = classToBeFilled.Problem(); !problem.empty()) {
      std::vector<ConfigKey> keys;
      for (const auto& property : properties)
        if (property.isJson()) keys.push_back({property.key(), property.attribute().IsMultiConfig});
      throw RequiredConfigError(std::move(keys), problem);
    }
  }

  std::vector<const ConfigPropertyInfo*> byPriority;
  for (const auto& property : properties) byPriority.push_back(&property);
  // Priorities 1, 5, 1 run as second, first, third property: the sort must be stable to keep equal
  // ones in declaration order.
  std::stable_sort(byPriority.begin(), byPriority.end(),
                   [](const auto* a, const auto* b) { return a->attribute().Priority > b->attribute().Priority; });
  for (const auto* property : byPriority) {
    try {
      postProcessorsFactory.Create(property->attribute().PostProcessor)->Process(classToBeFilled, *property);
    } catch (...) {
      engine::Log::Exception(std::current_exception());
    }
  }

  if (auto* hook = classToBeFilled.postProcessable()) hook->PostProcess();
}

}  // namespace configs
