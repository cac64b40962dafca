#include "sdk/remote_config/remote_config_json.h"

#include <stdexcept>

#include <fmt/core.h>

namespace sdk {

RemoteConfigValues ValuesFromJson(const nlohmann::ordered_json& object) {
  if (!object.is_object())
    throw std::invalid_argument(fmt::format("it is a JSON {}, not an object", object.type_name()));
  RemoteConfigValues values;
  values.reserve(object.size());
  for (const auto& [key, value] : object.items()) {
    if (!value.is_string())
      throw std::invalid_argument(fmt::format("member \"{}\" is not a text but a JSON {}", key, value.type_name()));
    values.emplace_back(key, value.get<std::string>());
  }
  return values;
}

nlohmann::ordered_json ValuesToJson(const RemoteConfigValues& values) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : values) object[key] = value;
  return object;
}

}  // namespace sdk
