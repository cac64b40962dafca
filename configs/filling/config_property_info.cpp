/*
 * Keeps a property's declaration and passes the assigning and checking of values on to the
 * functions stored in its optional JSON part.
 */
#include "configs/filling/config_property_info.h"

#include <stdexcept>
#include <utility>

namespace configs {

ConfigPropertyInfo::ConfigPropertyInfo(std::string name, ConfigPropertyAttribute attribute,
                                       std::optional<JsonValue> json)
    : propertyName(std::move(name)), declared(std::move(attribute)), json(std::move(json)) {}

const ConfigValueType& ConfigPropertyInfo::valueType() const { return *JsonOrThrow().type; }

void ConfigPropertyInfo::Assign(const Configurable& object, std::any value) const {
  JsonOrThrow().assign(object, std::move(value));
}

std::string ConfigPropertyInfo::UsabilityProblem(const std::any& value) const { return JsonOrThrow().problem(value); }

// The one way to the JSON part for valueType(), Assign() and UsabilityProblem(), so a property
// made with ConfigProperty() throws there instead of dereferencing an empty optional.
const ConfigPropertyInfo::JsonValue& ConfigPropertyInfo::JsonOrThrow() const {
  if (!json) throw std::logic_error("Config property " + propertyName + " is not a JSON property");
  return *json;
}

}  // namespace configs
