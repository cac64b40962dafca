/*
 * Finds a level's record by a linear search through the filled configuration.
 */
#include "levels/level_config_provider.h"

#include <algorithm>
#include <stdexcept>

namespace levels {

std::shared_ptr<LevelConfig> LevelConfigProvider::GetConfigFor(const std::string& levelId) const {
  const auto& records = configs->LevelConfigs;
  // Empty entries are passed over. The caller gets the stored record, so a change made through the
  // pointer reaches its other holders.
  const auto found = std::find_if(records.begin(), records.end(),
                                  [&](const auto& record) { return record && record->LevelId == levelId; });
  if (found == records.end()) throw std::invalid_argument("Cannot find config for " + levelId);
  return *found;
}

}  // namespace levels
