#pragma once

#include <string>
#include <utility>
#include <vector>

#include "analytics/parameter_value.h"

namespace analytics {

// An event's parameters by name, in the order they were first added.
using ParameterMap = std::vector<std::pair<std::string, ParameterValue>>;

// Builds a ParameterMap: Parameters::Value().Add("level", 5).Add("result", "Win").
class Parameters {
 public:
  static Parameters Value() { return {}; }

  // Sets `key`; a key added again keeps its place and takes the new value.
  Parameters& Add(const std::string& key, ParameterValue value);
  const ParameterMap& Dictionary() const { return map; }

 private:
  ParameterMap map;
};

}  // namespace analytics
