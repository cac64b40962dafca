#pragma once

#include <nlohmann/json.hpp>

#include "sdk/remote_config/remote_config_values.h"

// The remote configuration as JSON: one object whose members are all texts, kept in their order
// (ordered_json), both in the service's answer and in the cache file.
namespace sdk {

// The members of `object`. Throws std::invalid_argument saying what is wrong: not an object, or
// which member is not a text.
RemoteConfigValues ValuesFromJson(const nlohmann::ordered_json& object);

nlohmann::ordered_json ValuesToJson(const RemoteConfigValues& values);

}  // namespace sdk
