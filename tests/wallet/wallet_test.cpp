/*
 * Exercises the wallet, its accounts and the backpack through the fixture's binder, so what one of
 * them does can be read back from another. The usual path is to set start amounts in `config`,
 * call NewPlayer, act, then compare balances with `changes` and `saveRequests`, which the
 * fixture's listeners fill. Start amounts go in before NewPlayer, because PrepareInitial is what
 * turns them into accounts. A load from a save takes Deserialize in place of PrepareInitial, and
 * both paths end in OnPostLoad.
 */
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/wallet/message_of.h"
#include "tests/wallet/wallet_fixture.h"
#include "wallet/coins.h"

namespace wallet {
namespace {

using testing::Gems;
using testing::MessageOf;
using testing::WalletFixture;

using WalletTest = WalletFixture;

TEST_F(WalletTest, ANewPlayerStartsWithTheConfiguredAmountsAndListenersHearThemOnce) {
  config->Defaults->Currencies["Gems"] = 100;
  auto& owner = NewPlayer();
  EXPECT_TRUE(owner.WasInitialized());
  EXPECT_EQ(owner.GetAmountOf(Gems::Instance()), Amount(100));
  EXPECT_EQ(owner.GetAccount(Gems::Instance())->Spent(), Amount(0));
  // An ASSERT, because with nothing noted changes[0] below would read past the end of the vector.
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_TRUE(changes[0].IsInitialization);
  EXPECT_EQ(changes[0].Type, &Gems::Instance());
  EXPECT_EQ(changes[0].Value, Amount(100));
  // The opening balance arrives as a value of 100 with a delta of 0, so a listener that adds up
  // deltas does not count it as income.
  EXPECT_EQ(changes[0].Delta, Amount(0));
  EXPECT_EQ(saveRequests, 0);
}

// PrepareInitial is called alone, not through NewPlayer, so the throw is pinned to that step and
// the wallet is seen still uninitialized after it.
TEST_F(WalletTest, ANameTheFactoryDoesNotKnowInTheConfigFailsTheLoad) {
  config->Defaults->Currencies["Rubies"] = 5;
  EXPECT_THROW(wallet().PrepareInitial(), std::out_of_range);
  EXPECT_FALSE(wallet().WasInitialized());
}

// The boundary case: 100 out of 100 may go, and the account stays with a balance of 0 and 100
// spent. A spend asks for a save at once, while an add does not.
TEST_F(WalletTest, SpendingExactlyTheBalanceLeavesNothingAndAsksForASave) {
  config->Defaults->Currencies["Gems"] = 100;
  auto& owner = NewPlayer();
  ASSERT_TRUE(owner.CanSpend(GemsOf(100)));
  owner.Spend(GemsOf(100), "shop");
  EXPECT_EQ(owner.GetAmountOf(Gems::Instance()), Amount(0));
  EXPECT_EQ(owner.GetAccount(Gems::Instance())->Spent(), Amount(100));
  EXPECT_EQ(saveRequests, 1);
  // The last change is the spend; the one before it is the opening balance from NewPlayer.
  const auto& spent = changes.back();
  EXPECT_FALSE(spent.IsInitialization);
  EXPECT_EQ(spent.Delta, Amount(-100));
  EXPECT_EQ(spent.TotalSpent, Amount(100));
  EXPECT_EQ(spent.transactionInfo.Info, "shop");
  EXPECT_EQ(spent.transactionInfo.Type, TransactionType::Spend);
}

TEST_F(WalletTest, SpendingMoreThanTheBalanceFailsAndChangesNothing) {
  config->Defaults->Currencies["Gems"] = 100;
  auto& owner = NewPlayer();
  // NewPlayer has already announced the opening balance, so the refused spend is measured against
  // this count and not against zero.
  const auto heard = changes.size();
  EXPECT_FALSE(owner.CanSpend(GemsOf(100.01)));
  // The text is compared whole, and it gives the refused 100.01 without its fraction, as 100.
  EXPECT_EQ(MessageOf<std::logic_error>([&] { owner.Spend(GemsOf(100.01), "shop"); }), "Can not spend 100 of Gems!");
  EXPECT_EQ(owner.GetAmountOf(Gems::Instance()), Amount(100));
  EXPECT_EQ(owner.GetAccount(Gems::Instance())->Spent(), Amount(0));
  EXPECT_EQ(changes.size(), heard);
  EXPECT_EQ(saveRequests, 0);
}

// Before the first add the account is null while the amount reads as 0, so callers of GetAccount
// have to check. No start amount is configured, so the two adds are the only changes: 7.5, then
// 2.5 with a value of 10.
TEST_F(WalletTest, AddingOpensAnAccountAnnouncesTheChangeAndWaitsForTheNextSave) {
  auto& owner = NewPlayer();
  EXPECT_EQ(owner.GetAccount(Gems::Instance()), nullptr);
  EXPECT_EQ(owner.GetAmountOf(Gems::Instance()), Amount(0));
  owner.Add(GemsOf(7.5), "gift");
  owner.Add(GemsOf(2.5), "gift");
  EXPECT_EQ(owner.GetAmountOf(Gems::Instance()), Amount(10));
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1].Value, Amount(10));
  EXPECT_EQ(changes[1].Delta, Amount(2.5));
  EXPECT_EQ(changes[1].transactionInfo.Type, TransactionType::Received);
  EXPECT_EQ(saveRequests, 0);
}

TEST_F(WalletTest, AnAccountRefusesMoneyOfAnotherCurrency) {
  // The fixture registers only Gems, and this test needs the factory to make Coins too.
  moneyFactory->Register<Coins>();
  auto& owner = NewPlayer();
  owner.Add(GemsOf(1), "gift");
  // The calls below go to the account itself, so it is the account's own check that is tested.
  auto& gems = *owner.GetAccount(Gems::Instance());
  const Money coins = moneyFactory->Create(Coins::Instance(), 1);
  EXPECT_EQ(MessageOf<std::invalid_argument>([&] { gems.Add(coins, "x"); }),
            "Can not add currency of type Coins to Gems account");
  EXPECT_EQ(MessageOf<std::invalid_argument>([&] { gems.Spend(coins, "x"); }),
            "Can not spend currency of type Coins from Gems account");
  EXPECT_EQ(gems.amount(), Amount(1));
}

TEST_F(WalletTest, LoadingSkipsBlankNamesAndSavingCopiesEveryAccount) {
  WalletSaveData save;
  // Three entries go in and one comes out: the empty name and the one of two spaces are dropped
  // along with their amounts of 3 and 4.
  save.Accounts = {{.Type = "", .Amount = 3}, {.Type = "Gems", .Amount = 120, .Spent = 30}, {.Type = "  ", .Amount = 4}};
  auto& owner = wallet();
  owner.Deserialize(save, {});
  owner.OnPostLoad({}, {});
  EXPECT_TRUE(owner.WasInitialized());
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].Value, Amount(120));
  EXPECT_EQ(changes[0].TotalSpent, Amount(30));
  EXPECT_THAT(owner.Serialize()->Accounts, ::testing::ElementsAre(AccountSaveModel{"Gems", 120, 30}));
}

// The good Gems entry stands before the unknown Rubies, so a load that applied entries one by one
// would leave 1 here. The balance of 5 shows that a failed load leaves the accounts as they were.
TEST_F(WalletTest, AnUnknownSavedCurrencyFailsTheLoadAndKeepsTheAccounts) {
  auto& owner = NewPlayer();
  owner.Add(GemsOf(5), "gift");
  WalletSaveData save;
  save.Accounts = {{.Type = "Gems", .Amount = 1}, {.Type = "Rubies", .Amount = 1}};
  EXPECT_THROW(owner.Deserialize(save, {}), std::out_of_range);
  EXPECT_EQ(owner.GetAmountOf(Gems::Instance()), Amount(5));
}

// A listener that spends what it hears arrive re-enters the wallet in the middle of a change.
TEST_F(WalletTest, AListenerMaySpendWhileAnAddIsAnnounced) {
  auto& owner = NewPlayer();
  binder.GetInstance<AccountValueChanged>()->AddListener([&](const AccountChangedArgs& args) {
    // The spend made here is announced to this same listener, with type Spend; without the check
    // on Received it would call itself again. The 4 that arrive are spent before Add returns.
    if (args.transactionInfo.Type == TransactionType::Received) owner.Spend(GemsOf(args.Delta), "auto");
  });
  owner.Add(GemsOf(4), "gift");
  EXPECT_EQ(owner.GetAmountOf(Gems::Instance()), Amount(0));
  EXPECT_EQ(owner.GetAccount(Gems::Instance())->Spent(), Amount(4));
}

using BackpackTest = WalletFixture;

TEST_F(BackpackTest, CollectsSpendsAndPaysItsContentIntoTheWallet) {
  auto& owner = NewPlayer();
  auto& backpack = *binder.GetInstance<IBackpack>();
  std::vector<double> reported;
  backpack.OnUpdate().Add([&](const Money& total) { reported.push_back(total.amount); });
  backpack.Add(GemsOf(10));
  backpack.Add(GemsOf(5));
  EXPECT_FALSE(backpack.TrySpend(GemsOf(20)));
  EXPECT_EQ(backpack.GetAmountOf(Gems::Instance()), Amount(15));
  EXPECT_TRUE(backpack.TrySpend(GemsOf(15)));
  // Each change reports the new total: 10, then 10 + 5 = 15, then 15 - 15 = 0. The refused spend
  // of 20 reports nothing.
  EXPECT_EQ(reported, (std::vector<double>{10, 15, 0}));
  backpack.Add(GemsOf(7));
  EXPECT_TRUE(backpack.HasAmountOf(GemsOf(7)));
  // Passing true pays the content into the wallet, returns what was paid and leaves the backpack
  // empty, which is reported as a total of 0.
  const auto paid = backpack.Refresh(true);
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].amount, Amount(7));
  EXPECT_EQ(reported.back(), 0);
  EXPECT_EQ(owner.GetAmountOf(Gems::Instance()), Amount(7));
  EXPECT_EQ(changes.back().transactionInfo.Info, "Backpack");
  EXPECT_TRUE(backpack.GetContent().empty());
  EXPECT_EQ(backpack.GetAmountOf(Gems::Instance()), Amount(0));
}

TEST_F(BackpackTest, RefreshWithoutApplyingOnlyEmptiesIt) {
  auto& owner = NewPlayer();
  auto& backpack = *binder.GetInstance<IBackpack>();
  backpack.Add(GemsOf(3));
  const auto content = backpack.Refresh(false);
  ASSERT_EQ(content.size(), 1u);
  EXPECT_EQ(content[0].amount, Amount(3));
  EXPECT_TRUE(backpack.GetContent().empty());
  // A null account, not just a zero balance, shows that the 3 never reached the wallet.
  EXPECT_EQ(owner.GetAccount(Gems::Instance()), nullptr);
}

}  // namespace
}  // namespace wallet
