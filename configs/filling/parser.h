#pragma once

#include "configs/filling/config_parser.h"

namespace configs {

// Reads config texts by the rules of configs/filling/json_reading.h.
class Parser : public IConfigParser {
 public:
  std::any ParseJson(std::string_view key, std::string_view text, const ConfigValueType& type) const override;
};

}  // namespace configs
