#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "saves/runtime/saveable_component.h"
#include "wallet/account_factory.h"
#include "wallet/money_factory.h"
#include "wallet/wallet_config.h"
#include "wallet/wallet_save_data.h"

namespace wallet {

// The player's money: one account per currency.
class IWallet {
 public:
  virtual ~IWallet() = default;
  virtual Amount GetAmountOf(const ICurrencyType& type) const = 0;  // 0 without an account
  virtual std::shared_ptr<Account> GetAccount(const ICurrencyType& currency) const = 0;  // null without one
  virtual void Add(const Money& money, std::string_view info) = 0;
  virtual bool CanSpend(const Money& money) const = 0;
  // std::logic_error, and no change, when the balance is short: ask CanSpend first.
  virtual void Spend(const Money& money, std::string_view info) = 0;
  virtual bool WasInitialized() const = 0;
};

// Kept in the save as "Wallet". A new player starts with the configured amounts. Spending asks
// for a save; adding does not (it reaches the file with the next save).
class Wallet : public saves::SaveableComponent<WalletSaveData>, public IWallet {
 public:
  Amount GetAmountOf(const ICurrencyType& type) const override;
  std::shared_ptr<Account> GetAccount(const ICurrencyType& currency) const override;
  void Add(const Money& money, std::string_view info) override;
  bool CanSpend(const Money& money) const override;
  void Spend(const Money& money, std::string_view info) override;
  bool WasInitialized() const override { return wasInitialized; }

  std::shared_ptr<WalletSaveData> Serialize() override;
  // Saved accounts with a blank currency name are skipped; an unknown name fails the load
  // (std::out_of_range), which stops the start.
  void Deserialize(const WalletSaveData& save, saves::SaveTime lastSaveTime) override;
  // Every listener hears each account's balance.
  void OnPostLoad(std::chrono::milliseconds timeSinceSave, saves::SaveTime utcNow) override;

 protected:
  std::shared_ptr<WalletSaveData> PrepareInitialSave() override;

 private:
  Account& AccountOf(const ICurrencyType& currency);

  di::Inject<IAccountFactory> accountFactory{this};
  di::Inject<WalletConfig> config{this};
  di::Inject<MoneyFactory> moneyFactory{this};
  std::vector<std::shared_ptr<Account>> accounts;  // in the order they were made: the save's order
  bool wasInitialized = false;
};

}  // namespace wallet
