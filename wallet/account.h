#pragma once

#include <string_view>

#include "core/di/injectable.h"
#include "wallet/account_changed_args.h"
#include "wallet/money.h"
#include "wallet/money_factory.h"
#include "wallet/wallet_save_data.h"

namespace wallet {

// The balance of one currency and the total ever spent from it; every change is announced
// through AccountValueChanged, which injection supplies.
class Account : public di::Injectable {
 public:
  Account(const ICurrencyType& currency, int amount) : currency(&currency), balance(amount) {}
  // The save's currency is found by name: std::out_of_range when the factory does not know it.
  Account(const AccountSaveModel& save, const MoneyFactory& factory)
      : currency(&factory.TypeOf(save.Type)), balance(save.Amount), spent(save.Spent) {}

  const ICurrencyType& Currency() const { return *currency; }
  wallet::Amount amount() const { return balance; }
  wallet::Amount Spent() const { return spent; }

  // std::invalid_argument for money of another currency.
  void Add(const Money& money, std::string_view info);
  // Takes the amount whatever the balance (the wallet checks it); std::invalid_argument for money
  // of another currency.
  void Spend(const Money& money, std::string_view info);
  // Announces the balance as an initialization change.
  void Refresh();
  AccountSaveModel ToSave() const;

 private:
  void Announce(Amount delta, TransactionInfo transaction);

  di::Inject<AccountValueChanged> accountValueChanged{this};
  const ICurrencyType* currency;
  wallet::Amount balance;
  wallet::Amount spent;
};

}  // namespace wallet
