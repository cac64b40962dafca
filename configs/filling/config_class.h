#pragma once

#include <string>
#include <utility>
#include <vector>

#include "configs/filling/config_property_info.h"
#include "core/di/type_key.h"

namespace configs {

// A configuration class as the fillers see it: its type and its config properties in declaration
// order. A class declares itself with a static Descriptors(), defined in its .cpp:
//
//   const configs::ConfigClass& WalletConfig::Descriptors() {
//     static const auto described = configs::ConfigClass::Of<WalletConfig>({
//         configs::ConfigJsonProperty("Defaults", &WalletConfig::Defaults, {.Key = "wallet_defaults"}),
//     });
//     return described;
//   }
class ConfigClass {
 public:
  template <class T>
  static ConfigClass Of(std::vector<ConfigPropertyInfo> properties) {
    return ConfigClass(di::KeyOf<T>(), di::TypeName<T>(), std::move(properties));
  }

  di::TypeKey type() const { return typeKey; }
  const std::string& name() const { return typeName; }
  const std::vector<ConfigPropertyInfo>& properties() const { return declared; }

 private:
  ConfigClass(di::TypeKey type, std::string name, std::vector<ConfigPropertyInfo> properties)
      : typeKey(type), typeName(std::move(name)), declared(std::move(properties)) {}

  di::TypeKey typeKey;
  std::string typeName;
  std::vector<ConfigPropertyInfo> declared;
};

}  // namespace configs
