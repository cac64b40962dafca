#pragma once

#include <memory>

#include "configs/filling/backed_up_config_applier.h"
#include "configs/filling/config_parser.h"
#include "configs/filling/config_property_filler.h"

namespace configs {

// Makes the filler for a property's kind; every filler shares this factory's applier and parser.
class ConfigPropertyFillerFactory {
 public:
  ConfigPropertyFillerFactory(BackedUpConfigApplier configApplier, std::unique_ptr<IConfigParser> parser)
      : configApplier(configApplier), parser(std::move(parser)) {}

  // A JsonConfigPropertyFiller for a JSON property; std::invalid_argument "Property info is of
  // unknown type" for any other. The filler must not outlive this factory.
  std::unique_ptr<ConfigPropertyFiller> CreateFillerFor(const ConfigPropertyInfo& propertyInfo) const;

 private:
  BackedUpConfigApplier configApplier;
  std::unique_ptr<IConfigParser> parser;
};

}  // namespace configs
