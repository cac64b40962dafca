/*
 * Collects the objects to configure, one per class, comparing type keys with a linear search
 * before each insertion.
 */
#include "configs/filling/configurable_provider.h"

#include <algorithm>
#include <utility>

namespace configs {

void ConfigurableProvider::AddObjectToConfigure(Configurable obj) {
  const bool known = std::any_of(configurables.begin(), configurables.end(), [&](const Configurable& added) {
    return added.configClass().type() == obj.configClass().type();
  });
  if (!known) configurables.push_back(std::move(obj));
}

}  // namespace configs
