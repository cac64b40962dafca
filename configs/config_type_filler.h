#pragma once

#include "configs/config_property_filler_factory.h"
#include "configs/configurable.h"
#include "configs/post_processors_factory.h"

namespace configs {

// Fills every config property of a configuration object, then post-processes it.
class ConfigTypeFiller {
 public:
  ConfigTypeFiller(ConfigPropertyFillerFactory fillerFactory, PostProcessorsFactory postProcessorsFactory)
      : fillerFactory(std::move(fillerFactory)), postProcessorsFactory(postProcessorsFactory) {}

  // Fills the properties in declaration order, then runs their post-processors from the highest
  // priority to the lowest (equal priorities in declaration order); an error in either is logged
  // and the next property goes on, except that a required property left unfilled throws
  // RequiredConfigError at once. Last, the object's own PostProcess(), whose errors are thrown on.
  void Fill(const Configurable& classToBeFilled) const;

 private:
  ConfigPropertyFillerFactory fillerFactory;
  PostProcessorsFactory postProcessorsFactory;
};

}  // namespace configs
