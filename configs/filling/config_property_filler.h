#pragma once

#include <any>
#include <string>

#include "configs/filling/backed_up_config_applier.h"
#include "configs/filling/config_parser.h"
#include "configs/filling/config_property_info.h"
#include "configs/filling/configurable.h"

namespace configs {

// Fills one property of a configuration object from its key's text.
class ConfigPropertyFiller {
 public:
  ConfigPropertyFiller(const IConfigParser& parser, const BackedUpConfigApplier& configApplier)
      : parser(parser), configApplier(configApplier) {}
  virtual ~ConfigPropertyFiller() = default;

  // Reads `propertyKey` through the applier and assigns the parsed value. For a required property
  // a value that is not usable counts as a provider's failure. Throws PropertyFillError when no
  // provider gave a text that fits; the property then keeps its value.
  void Fill(const Configurable& obj, const ConfigPropertyInfo& propertyInfo, const std::string& propertyKey,
            bool useMultiConfig) const;

 protected:
  // The value `text` holds, read as the property's type.
  virtual std::any Parse(const ConfigPropertyInfo& propertyInfo, const std::string& propertyKey,
                         const std::string& text) const = 0;

  const IConfigParser& parser;

 private:
  void FillImpl(const Configurable& obj, const ConfigPropertyInfo& propertyInfo, const std::string& propertyKey,
                const std::string& value) const;

  const BackedUpConfigApplier& configApplier;
};

// Fills properties whose value is JSON text; every property type is accepted.
class JsonConfigPropertyFiller final : public ConfigPropertyFiller {
 public:
  using ConfigPropertyFiller::ConfigPropertyFiller;

 protected:
  std::any Parse(const ConfigPropertyInfo& propertyInfo, const std::string& propertyKey,
                 const std::string& text) const override;
};

}  // namespace configs
