/*
 * Sets parameters by a linear search that keeps first-insertion order: adding "level" 5, then
 * "level" 6, leaves one entry.
 */
#include "analytics/parameters.h"

#include <algorithm>

namespace analytics {

Parameters& Parameters::Add(const std::string& key, ParameterValue value) {
  const auto found = std::find_if(map.begin(), map.end(), [&](const auto& entry) { return entry.first == key; });
  if (found != map.end())
    found->second = std::move(value);
  else
    map.emplace_back(key, std::move(value));
  return *this;
}

}  // namespace analytics
