#pragma once

#include <any>

#include <nlohmann/json_fwd.hpp>

namespace configs {

// Config JSON keeps its members in document order, so a member written twice takes the later value.
using Json = nlohmann::ordered_json;

// A type a config text is read into (the "requested type" of IConfigParser::ParseJson); made for
// each C++ type by ConfigValueTypeOf<T>() in configs/filling/json_reading.h.
class ConfigValueType {
 public:
  virtual ~ConfigValueType() = default;
  // A fresh value read from `json`, as a T; throws JsonReadError when `json` does not fit.
  virtual std::any Read(const Json& json) const = 0;
};

}  // namespace configs
