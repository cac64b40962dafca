/*
 * Keeps a list of accounts, one per currency, and routes adding, spending and balance queries to
 * them. Reading never creates an account, while Add and Spend go through AccountOf, which makes a
 * missing one at 0. A load replaces the whole list, and OnPostLoad then has the accounts announce
 * their balances.
 */
#include "wallet/wallet.h"

#include <algorithm>
#include <stdexcept>

#include "wallet/blank_name.h"

namespace wallet {

Amount Wallet::GetAmountOf(const ICurrencyType& type) const {
  const auto account = GetAccount(type);
  return account ? account->amount() : Amount(0);
}

std::shared_ptr<Account> Wallet::GetAccount(const ICurrencyType& currency) const {
  // Currencies are matched by address, not by name, so each must exist as one shared object.
  const auto found = std::find_if(accounts.begin(), accounts.end(),
                                  [&](const auto& account) { return &account->Currency() == &currency; });
  return found == accounts.end() ? nullptr : *found;
}

void Wallet::Add(const Money& money, std::string_view info) { AccountOf(*money.Type).Add(money, info); }

bool Wallet::CanSpend(const Money& money) const { return GetAmountOf(*money.Type) >= money.amount; }

void Wallet::Spend(const Money& money, std::string_view info) {
  // Spending 0 of a currency without an account passes the check, since 0 >= 0, so the account has
  // to exist by then.
  Account& account = AccountOf(*money.Type);
  if (!CanSpend(money))
    throw std::logic_error("Can not spend " + money.amount.ToString() + " of " + money.Type->Name() + "!");
  account.Spend(money, info);
  ScheduleSave();
}

std::shared_ptr<WalletSaveData> Wallet::Serialize() {
  auto save = std::make_shared<WalletSaveData>();
  for (const auto& account : accounts) save->Accounts.push_back(account->ToSave());
  return save;
}

void Wallet::Deserialize(const WalletSaveData& save, saves::SaveTime) {
  // Built aside, so that a throwing Create leaves the current accounts and wasInitialized as they
  // were.
  std::vector<std::shared_ptr<Account>> loaded;
  for (const auto& saved : save.Accounts) {
    if (IsBlankName(saved.Type)) continue;
    auto account = accountFactory->Create(saved);
    // One account per currency: a name saved twice keeps its last entry.
    std::erase_if(loaded, [&](const auto& other) { return &other->Currency() == &account->Currency(); });
    // A repeated currency also moves to its later place: coins 5, gems 3, coins 7 load as gems 3,
    // coins 7.
    loaded.push_back(std::move(account));
  }
  accounts = std::move(loaded);
  wasInitialized = true;
}

void Wallet::OnPostLoad(std::chrono::milliseconds, saves::SaveTime) {
  // A listener may add money (and so an account) while it hears the balances.
  for (const auto& account : std::vector(accounts)) account->Refresh();
}

std::shared_ptr<WalletSaveData> Wallet::PrepareInitialSave() {
  auto save = std::make_shared<WalletSaveData>();
  // Without defaults the save has no accounts, and every balance reads 0. Spent stays 0 for the
  // configured ones.
  if (const auto& defaults = config->Defaults)
    for (const auto& [name, amount] : defaults->Currencies) save->Accounts.push_back({.Type = name, .Amount = double(amount)});
  return save;
}

Account& Wallet::AccountOf(const ICurrencyType& currency) {
  if (auto account = GetAccount(currency)) return *account;
  // The reference is to the account itself, not to the vector's slot, so it survives later growth
  // of the list.
  return *accounts.emplace_back(accountFactory->Create(currency, 0));
}

}  // namespace wallet
