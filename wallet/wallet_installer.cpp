/*
 * Binds the wallet's services as singletons and shares one money factory between injected and
 * static users. Currencies are registered before that factory is handed out, so nobody receives it
 * empty.
 */
#include "wallet/wallet_installer.h"

#include "engine/resources/resources.h"
#include "wallet/account_changed_args.h"
#include "wallet/backpack.h"
#include "wallet/coins.h"
#include "wallet/icons.h"
#include "wallet/money_ext.h"
#include "wallet/wallet.h"
#include "wallet/wallet_icons.h"
#include "wallet/wallet_types.h"

namespace wallet {
namespace {

// Prepare has nothing to do; the injected field is what asks for the wallet, so it must stay
// although no code here reads it.
struct WalletInitializer : core::IModuleInitializer {
  di::Inject<IWallet> wallet{this};
  void Prepare() override {}
};

}  // namespace

std::shared_ptr<core::IModuleInitializer> WalletInstaller::LogicInitializer() {
  return std::make_shared<WalletInitializer>();
}

void WalletInstaller::RegisterTypes() { RegisterWalletTypes(injectionBinder()); }

void WalletInstaller::ExecuteAfterBind() {
  auto& injection = injectionBinder();
  injection.Bind<IWallet>().To<Wallet>().ToSingleton();
  injection.Bind<IBackpack>().To<Backpack>().ToSingleton();
  injection.Bind<AccountValueChanged>().ToSingleton();
  injection.Bind<IAccountFactory>().To<InjectingAccountFactory>().ToSingleton();
  // Currencies are known before the save is applied, which names them.
  auto moneyFactory = std::make_shared<MoneyFactory>();
  moneyFactory->Register<Coins>();
  injection.Bind<MoneyFactory>().ToValue(moneyFactory);
  // The same instance as the binding, so a currency registered in one is known to the other.
  MoneyExt::Factory = moneyFactory;
  // Icons are skipped when no Resources is bound, and the rest of the wallet still installs.
  if (injection.HasBinding<engine::Resources>()) Icons::Register<WalletIcons>(*injection.GetInstance<engine::Resources>());
}

}  // namespace wallet
