#pragma once

#include <vector>

#include "configs/filling/configurable.h"

namespace configs {

// The configuration objects to fill at start-up.
class IConfigurableProvider {
 public:
  virtual ~IConfigurableProvider() = default;
  // A copy of the list, in the order the objects were added.
  virtual std::vector<Configurable> Configurables() const = 0;
};

class ConfigurableProvider : public IConfigurableProvider {
 public:
  std::vector<Configurable> Configurables() const override { return configurables; }
  // Adds `obj` unless an object of exactly its class is already in the list: the first one stays.
  void AddObjectToConfigure(Configurable obj);

 private:
  std::vector<Configurable> configurables;
};

}  // namespace configs
