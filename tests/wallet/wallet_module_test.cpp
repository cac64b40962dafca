#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/headless_run.h"
#include "core/modules/module_installer.h"
#include "engine/log/capture.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/game_boot.h"
#include "tests/wallet/test_currency.h"
#include "wallet/coins.h"
#include "wallet/icons.h"
#include "wallet/wallet.h"
#include "wallet/wallet_icons.h"

namespace wallet {
namespace {

using testing::Gems;

// Game content with a currency of its own, known before the save is applied.
class GemsInstaller : public core::ModuleInstaller {
 public:
  std::string Name() const override { return "Test.Gems"; }

 protected:
  void ExecuteAfterBind() override { injectionBinder().GetInstance<MoneyFactory>()->Register<Gems>(); }
};

// The real game, its data in a folder that outlives each boot, so a second boot is a restart.
class WalletModuleTest : public ::testing::Test {
 protected:
  bool Boot() {
    game.reset();
    game.emplace(folder.Path());
    game->Start({[] { return std::make_unique<GemsInstaller>(); }});
    return game->TickUntilGameSceneLoaded();
  }
  IWallet& wallet() const { return *game->binder().GetInstance<IWallet>(); }
  Money Of(const ICurrencyType& currency, double amount) const {
    return game->binder().GetInstance<MoneyFactory>()->Create(currency, amount);
  }
  // Runs frames until the save file has changed on disk, then a few more for both commits.
  bool Saved(const std::string& before) {
    const bool changed = game->TickUntil([&] { return Read("save.dat") != before; }, 1'000'000);
    game->Tick(3);
    return changed;
  }
  std::string Read(const char* name) const {
    return std::filesystem::exists(folder / name) ? folder.Read(name) : std::string();
  }

  engine::testing::TempFolder folder;
  engine::ScopedLogCapture log;
  std::optional<testing_support::GameBoot> game;
};

TEST_F(WalletModuleTest, AccountsComeBackFromTheSaveFileAfterARestart) {
  ASSERT_TRUE(Boot());
  EXPECT_TRUE(wallet().WasInitialized());
  EXPECT_EQ(wallet().GetAccount(Gems::Instance()), nullptr);  // the shipped defaults name no currency
  wallet().Add(Of(Gems::Instance(), 120), "test");
  wallet().Add(Of(Coins::Instance(), 3), "test");
  wallet().Spend(Of(Gems::Instance(), 30), "test");
  ASSERT_TRUE(Saved(""));
  ASSERT_TRUE(Boot());
  EXPECT_EQ(wallet().GetAmountOf(Gems::Instance()), Amount(90));
  EXPECT_EQ(wallet().GetAccount(Gems::Instance())->Spent(), Amount(30));
  EXPECT_EQ(wallet().GetAmountOf(Coins::Instance()), Amount(3));
}

TEST_F(WalletModuleTest, TheModuleRegistersTheWalletIcons) {
  ASSERT_TRUE(Boot());
  const auto icons = Icons::Get<WalletIcons>();
  ASSERT_NE(icons, nullptr);
  EXPECT_EQ(icons->IconByType(Coins::Instance()), "Coin");
  EXPECT_THROW(icons->IconByType(Gems::Instance()), std::out_of_range);
}

// Each won race pays its level's coins once, and they are in the save the next start reads.
TEST_F(WalletModuleTest, CoinsWonInAutoplayedRacesAreInTheSaveAfterARestart) {
  vorpelquist::RunOptions options;
  options.dataDir = folder.Path();
  options.resourcesDir = testing_support::GameBoot::ShippedResources();
  options.autoplay = true;
  options.seed = 1;
  options.levels = 1;
  ASSERT_EQ(vorpelquist::RunHeadless(options), 0);
  ASSERT_TRUE(Boot());
  EXPECT_EQ(wallet().GetAmountOf(Coins::Instance()), Amount(10));  // level t1
  game.reset();
  options.levels = 1;
  ASSERT_EQ(vorpelquist::RunHeadless(options), 0);
  ASSERT_TRUE(Boot());
  EXPECT_EQ(wallet().GetAmountOf(Coins::Instance()), Amount(10 + 15));  // and level t2
}

}  // namespace
}  // namespace wallet
