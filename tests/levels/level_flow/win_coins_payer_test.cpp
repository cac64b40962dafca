/*
 * Checks that a completing level pays its coins into the wallet once and that a save is requested
 * only when something was paid. A real injection binder joins the payer to a probe level provider
 * and a probe wallet, and a listener counts the save requests. Each test first makes the payer
 * with GetInstance and only then calls Win, because the payer must exist to hear the signal.
 */
#include "levels/level_flow/win_coins_payer.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/injection_binder.h"
#include "engine/log/capture.h"
#include "wallet/coins.h"

namespace levels {
namespace {

// The current level, paying `coins` for a win.
class ProbeLevels : public ILevelProvider {
 public:
  int CurrentLevelNumber() const override { return level.LevelNumber(); }
  const Level& CurrentLevel() const override { return level; }
  void MoveToNext() override { MoveTo(level.LevelNumber() + 1); }
  // The new level shares the old one's config, so an amount set through Config() also holds for
  // the levels that follow.
  void MoveTo(int levelNumber) override { level = Level(levelNumber, level.Config(), nullptr); }
  Level GetLevelByNumber(int levelNumber) override { return Level(levelNumber, level.Config(), nullptr); }
  Level level{1, std::make_shared<LevelConfig>(), nullptr};
};

// Notes every Add; nothing else is asked of it.
class ProbeWallet : public wallet::IWallet {
 public:
  // Gives the running total whatever currency is asked for; Add lets in nothing but coins, so
  // there is only one total to give.
  wallet::Amount GetAmountOf(const wallet::ICurrencyType&) const override { return added; }
  std::shared_ptr<wallet::Account> GetAccount(const wallet::ICurrencyType&) const override { return nullptr; }
  void Add(const wallet::Money& money, std::string_view info) override {
    // The currency is compared by address, which works because Coins has a single shared instance.
    if (money.Type != &wallet::Coins::Instance()) throw std::invalid_argument("not coins");
    added += money.amount;
    infos.emplace_back(info);
  }
  bool CanSpend(const wallet::Money&) const override { return false; }
  void Spend(const wallet::Money&, std::string_view) override { throw std::logic_error("no spending here"); }
  bool WasInitialized() const override { return true; }
  wallet::Amount added;
  std::vector<std::string> infos;
};

class WinCoinsPayerTest : public ::testing::Test {
 protected:
  WinCoinsPayerTest() {
    auto factory = std::make_shared<wallet::MoneyFactory>();
    factory->Register<wallet::Coins>();
    binder.Bind<wallet::MoneyFactory>().ToValue(factory);
    binder.Bind<LevelCompleting>().ToSingleton();
    binder.Bind<saves::SaveRequested>().ToSingleton();
    binder.Bind<ILevelProvider>().ToValue(levels);
    binder.Bind<wallet::IWallet>().ToValue(wallet);
    binder.Bind<WinCoinsPayer>().ToSingleton();
    // Counts requests only; no save is carried out here.
    binder.GetInstance<saves::SaveRequested>()->AddListener([this] { ++saveRequests; });
  }
  void Win() { binder.GetInstance<LevelCompleting>()->Dispatch(); }

  engine::ScopedLogCapture log;
  std::shared_ptr<ProbeLevels> levels = std::make_shared<ProbeLevels>();
  std::shared_ptr<ProbeWallet> wallet = std::make_shared<ProbeWallet>();
  di::InjectionBinder binder;
  int saveRequests = 0;
};

TEST_F(WinCoinsPayerTest, EachWinPaysTheWonLevelsCoinsOnceAndAsksForASave) {
  binder.GetInstance<WinCoinsPayer>();
  levels->level.Config()->CoinsForWin = 12;
  Win();
  EXPECT_EQ(wallet->added, wallet::Amount(12));
  EXPECT_EQ(saveRequests, 1);
  // The config moves along with the number, so the second win pays 12 again and the total becomes
  // 24. A payer that listened twice would already have shown 24 after the first win.
  levels->MoveToNext();
  Win();
  EXPECT_EQ(wallet->added, wallet::Amount(24));
  EXPECT_EQ(wallet->infos, (std::vector<std::string>{"level_win", "level_win"}));
  EXPECT_EQ(saveRequests, 2);
}

TEST_F(WinCoinsPayerTest, ALevelPayingNothingAsksForNoSave) {
  binder.GetInstance<WinCoinsPayer>();
  levels->level.Config()->CoinsForWin = 0;
  Win();
  EXPECT_EQ(wallet->added, wallet::Amount(0));
  // A win worth 0 changes no balance, so there is nothing new to store.
  EXPECT_EQ(saveRequests, 0);
}

TEST_F(WinCoinsPayerTest, AGonePayerHearsNoMoreWins) {
  binder.GetInstance<WinCoinsPayer>();
  // The pointer from GetInstance was not kept, so the binder's singleton is the one to go. Its
  // listener has to go with it, or the dispatch below would still pay.
  binder.Unbind<WinCoinsPayer>();
  Win();
  EXPECT_EQ(wallet->added, wallet::Amount(0));
}

}  // namespace
}  // namespace levels
