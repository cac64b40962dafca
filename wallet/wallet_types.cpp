/*
 * Makes the wallet's configuration and save classes known to the config and save systems through
 * the given binder.
 */
#include "wallet/wallet_types.h"

#include "configs/filling/auto_configurable.h"
#include "saves/runtime/save_component_classes.h"
#include "wallet/wallet_config.h"
#include "wallet/wallet_save_data.h"

namespace wallet {

void RegisterWalletTypes(di::InjectionBinder& binder) {
  configs::RegisterAutoConfigurable<WalletConfig>(binder);
  saves::RegisterSaveComponent<WalletSaveData>(binder);
}

}  // namespace wallet
