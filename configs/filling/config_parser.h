#pragma once

#include <any>
#include <stdexcept>
#include <string_view>

#include "configs/filling/config_value_type.h"

namespace configs {

// A config text that is not JSON, or not JSON of the requested type.
class ConfigValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class IConfigParser {
 public:
  virtual ~IConfigParser() = default;
  // The value `text` holds, as `type` reads it. Throws ConfigValueError naming `key` (the text's
  // config key) and where the text went wrong.
  virtual std::any ParseJson(std::string_view key, std::string_view text, const ConfigValueType& type) const = 0;
};

}  // namespace configs
