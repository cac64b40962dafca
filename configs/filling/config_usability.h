#pragma once

#include <memory>
#include <string>
#include <vector>

#include <fmt/core.h>

#include "engine/json/json_shape.h"

// Whether a config value read from JSON gives something the game can run with. A JSON null reads
// as an empty pointer or list, and a record may be complete JSON yet break the rules its users
// rely on; for a property the game cannot run without (ConfigPropertyAttribute::IsRequired) such
// a value is a failed read of its provider. A value type states its own rules with
//
//   std::string ConfigProblem() const;  // why the game cannot run with this value; empty when it can
namespace configs {

template <class T>
concept HasConfigProblem = requires(const T& value) {
  { value.ConfigProblem() } -> std::same_as<std::string>;
};

// Empty when `value` is usable, else why not: a pointer must point, a list must hold something
// and each of its elements be usable, and a record must keep its own rules.
template <class T>
std::string UsabilityProblem(const T& value) {
  if constexpr (engine::json_shape::IsSharedPtr<T>::value) {
    return value ? UsabilityProblem(*value) : "it is null";
  } else if constexpr (engine::json_shape::IsVector<T>::value) {
    if (value.empty()) return "it is empty";
    for (std::size_t i = 0; i < value.size(); ++i)
      if (std::string problem = UsabilityProblem(value[i]); !problem.empty())
        return fmt::format("[{}]: {}", i, problem);
    return {};
  } else if constexpr (HasConfigProblem<T>) {
    return value.ConfigProblem();
  } else {
    return {};
  }
}

}  // namespace configs
