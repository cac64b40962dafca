#pragma once

#include "core/di/injection_binder.h"

namespace wallet {

// Registers the classes the wallet owns: its configuration (WalletConfig) and its save
// component (WalletSaveData).
void RegisterWalletTypes(di::InjectionBinder& binder);

}  // namespace wallet
