#pragma once

#include "configs/filling/config_property_filler_factory.h"
#include "configs/filling/configurable.h"
#include "configs/filling/post_processors_factory.h"

namespace configs {

// Fills every config property of a configuration object, then post-processes it.
class ConfigTypeFiller {
 public:
  // `secondaryFillerFactory` reads the secondary provider alone: the fill of an object whose
  // values do not fit together starts again from it.
  ConfigTypeFiller(ConfigPropertyFillerFactory fillerFactory, ConfigPropertyFillerFactory secondaryFillerFactory,
                   PostProcessorsFactory postProcessorsFactory)
      : fillerFactory(std::move(fillerFactory)),
        secondaryFillerFactory(std::move(secondaryFillerFactory)),
        postProcessorsFactory(postProcessorsFactory) {}

  // Fills the properties in declaration order, then runs their post-processors from the highest
  // priority to the lowest (equal priorities in declaration order); an error in either is logged
  // and the next property goes on, except that a required property left unfilled throws
  // RequiredConfigError at once. When the filled values do not fit together (the object's
  // Problem()), that is logged and every property is filled again from the secondary provider
  // alone; still not fitting is a RequiredConfigError naming all of the object's keys. Last, the
  // object's own PostProcess(), whose errors are thrown on.
  void Fill(const Configurable& classToBeFilled) const;

 private:
  void FillProperties(const Configurable& classToBeFilled, const ConfigPropertyFillerFactory& factory) const;

  ConfigPropertyFillerFactory fillerFactory;
  ConfigPropertyFillerFactory secondaryFillerFactory;
  PostProcessorsFactory postProcessorsFactory;
};

}  // namespace configs
