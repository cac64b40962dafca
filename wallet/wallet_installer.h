#pragma once

#include "core/modules/module_installer.h"

namespace wallet {

// "Quillaran.Wallet": the wallet (a save owner, made at the modules' start so that it has its
// part of the save), the backpack, the account factory, the money factory with the game's
// currencies, and the wallet's icons.
class WalletInstaller : public core::ModuleInstaller {
 public:
  std::string Name() const override { return "Quillaran.Wallet"; }
  std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;

 protected:
  void RegisterTypes() override;
  void ExecuteAfterBind() override;
};

}  // namespace wallet
