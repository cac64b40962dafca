#pragma once

// The makers of a configuration class's descriptors. They read JSON, so include this only in the
// .cpp that defines the class's Descriptors().

#include <any>
#include <string>
#include <utility>

#include "configs/filling/config_property_info.h"
#include "configs/filling/config_usability.h"
#include "configs/filling/configurable.h"
#include "configs/filling/json_reading.h"

namespace configs {

// A property whose value is JSON text read into the member's type (ConfigJsonPropertyAttribute).
// `name` is the member's own name, the key when the attribute gives none.
template <class C, class T>
ConfigPropertyInfo ConfigJsonProperty(std::string name, T C::*member, ConfigPropertyAttribute attribute = {}) {
  auto assign = [member](const Configurable& object, std::any value) {
    object.As<C>().*member = std::any_cast<T>(std::move(value));
  };
  const auto problem = [](const std::any& value) { return UsabilityProblem(std::any_cast<const T&>(value)); };
  return ConfigPropertyInfo(std::move(name), std::move(attribute),
                            ConfigPropertyInfo::JsonValue{&ConfigValueTypeOf<T>(), std::move(assign), problem});
}

// A property of the plain ConfigPropertyAttribute kind: it is post-processed, but no filler fills it.
inline ConfigPropertyInfo ConfigProperty(std::string name, ConfigPropertyAttribute attribute = {}) {
  return ConfigPropertyInfo(std::move(name), std::move(attribute), std::nullopt);
}

}  // namespace configs
