/*
 * Picks the filler for a property's kind; the filler keeps references to this factory's own parser
 * and applier, not copies.
 */
#include "configs/filling/config_property_filler_factory.h"

#include <stdexcept>

namespace configs {

std::unique_ptr<ConfigPropertyFiller> ConfigPropertyFillerFactory::CreateFillerFor(
    const ConfigPropertyInfo& propertyInfo) const {
  if (!propertyInfo.isJson()) throw std::invalid_argument("Property info is of unknown type");
  return std::make_unique<JsonConfigPropertyFiller>(*parser, configApplier);
}

}  // namespace configs
