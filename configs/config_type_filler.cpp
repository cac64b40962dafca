/*
 * Takes one configuration object through three passes: every property gets its value, then the
 * post-processors run over the properties, then the object's own hook sees the result.
 */
#include "configs/config_type_filler.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "configs/property_fill_error.h"
#include "engine/log/log.h"

namespace configs {

void ConfigTypeFiller::Fill(const Configurable& classToBeFilled) const {
  const auto& properties = classToBeFilled.configClass().properties();
  for (const auto& property : properties) {
    try {
      fillerFactory.CreateFillerFor(property)->Fill(classToBeFilled, property, property.key(),
                                                    property.attribute().IsMultiConfig);
    } catch (const PropertyFillError& error) {
      // A throw from inside a handler is not caught by the catch (...) beside it, so this leaves
      // Fill, and no post-processor or hook runs.
      if (property.attribute().IsRequired)
        throw RequiredConfigError(property.key(), property.attribute().IsMultiConfig, error.innerMessage());
      engine::Log::Exception(std::current_exception());
    } catch (...) {
      engine::Log::Exception(std::current_exception());
    }
  }

  std::vector<const ConfigPropertyInfo*> byPriority;
  for (const auto& property : properties) byPriority.push_back(&property);
  // Sorts pointers, leaving the class's own list in declaration order; priorities 0, 5, 0 run as
  // second, first, third.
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
