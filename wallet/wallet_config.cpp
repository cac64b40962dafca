/*
 * Ties the required config key to the Defaults field; the table is built on the first call and
 * shared by later ones.
 */
#include "wallet/wallet_config.h"

#include "configs/filling/config_property.h"

namespace wallet {

const configs::ConfigClass& WalletConfig::Descriptors() {
  static const auto described = configs::ConfigClass::Of<WalletConfig>({
      configs::ConfigJsonProperty("Defaults", &WalletConfig::Defaults, {.Key = "wallet_defaults", .IsRequired = true}),
  });
  return described;
}

}  // namespace wallet
