#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/context.h"
#include "core/di/injection_binder.h"
#include "engine/loop/clock.h"
#include "engine/scene/world.h"
#include "saves/runtime/save_signals.h"
#include "saves/runtime/saveables_registry.h"
#include "tests/wallet/test_currency.h"
#include "wallet/account_changed_args.h"
#include "wallet/backpack.h"
#include "wallet/money_ext.h"
#include "wallet/wallet.h"

namespace wallet::testing {

// The wallet bound as its module binds it, with Gems registered, the configured start amounts
// `config`, and every change and save request noted; the context is attached to a world on a
// manual clock, so screen components are injected from it.
class WalletFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    context.AttachTo(world);
    moneyFactory->Register<wallet::testing::Gems>();
    previousFactory = MoneyExt::Factory;
    MoneyExt::Factory = moneyFactory;
    config->Defaults = std::make_shared<WalletDefaults>();
    binder.Bind<di::InjectionBinder>().ToValue(binder);
    binder.Bind<engine::Clock>().ToValue(clock);
    binder.Bind<saves::SaveRequested>().ToSingleton();
    binder.Bind<saves::ISaveablesRegistry>().To<saves::SaveablesRegistry>().ToSingleton();
    binder.Bind<WalletConfig>().ToValue(config);
    binder.Bind<MoneyFactory>().ToValue(moneyFactory);
    binder.Bind<AccountValueChanged>().ToSingleton();
    binder.Bind<IAccountFactory>().To<InjectingAccountFactory>().ToSingleton();
    binder.Bind<IWallet>().To<Wallet>().ToSingleton();
    binder.Bind<IBackpack>().To<Backpack>().ToSingleton();
    binder.GetInstance<AccountValueChanged>()->AddListener([this](const AccountChangedArgs& args) { changes.push_back(args); });
    binder.GetInstance<saves::SaveRequested>()->AddListener([this] { ++saveRequests; });
  }
  void TearDown() override { MoneyExt::Factory = previousFactory; }

  // The wallet, loaded as a new player's.
  Wallet& NewPlayer() {
    auto& owner = wallet();
    owner.PrepareInitial();
    owner.OnPostLoad({}, {});
    return owner;
  }
  Wallet& wallet() { return static_cast<Wallet&>(*binder.GetInstance<IWallet>()); }
  Money GemsOf(double amount) const { return moneyFactory->Create(Gems::Instance(), amount); }

  engine::ManualClock clock;
  engine::World world{clock};
  di::Context context;
  di::InjectionBinder& binder = context.injectionBinder();
  std::shared_ptr<WalletConfig> config = std::make_shared<WalletConfig>();
  std::shared_ptr<MoneyFactory> moneyFactory = std::make_shared<MoneyFactory>();
  std::vector<AccountChangedArgs> changes;
  int saveRequests = 0;

 private:
  std::shared_ptr<MoneyFactory> previousFactory;
};

}  // namespace wallet::testing
