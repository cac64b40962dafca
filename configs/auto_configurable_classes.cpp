/*
 * Holds the fixed table of configuration classes that start-up installs one after another; being
 * static, it outlives every span handed out over it.
 */
#include "configs/auto_configurable_classes.h"

#include "ads/interstitial_config.h"
#include "levels/level_based_configs.h"
#include "wallet/wallet_config.h"

namespace configs {

std::span<const AutoConfigurableClass> AutoConfigurableClasses() {
  static constexpr AutoConfigurableClass classes[] = {
      AutoConfigurable<wallet::WalletConfig>(),
      AutoConfigurable<ads::InterstitialConfig>(),
      AutoConfigurable<levels::LevelBasedConfigs>(),
  };
  return classes;
}

}  // namespace configs
