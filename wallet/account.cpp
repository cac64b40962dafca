/*
 * Keeps one currency's balance and total spending, and sends an AccountValueChanged signal after
 * each change. Add and Spend check the currency first, then update the numbers, then go through
 * Announce, so listeners receive the new totals. Injection must have supplied the signal before
 * Add, Spend or Refresh is called.
 */
#include "wallet/account.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace wallet {

void Account::Add(const Money& money, std::string_view info) {
  if (money.Type != currency)
    throw std::invalid_argument("Can not add currency of type " + money.Type->Name() + " to " + currency->Name() +
                                " account");
  balance += money.amount;
  Announce(money.amount, {std::string(info), TransactionType::Received});
}

void Account::Spend(const Money& money, std::string_view info) {
  if (money.Type != currency)
    throw std::invalid_argument("Can not spend currency of type " + money.Type->Name() + " from " +
                                currency->Name() + " account");
  // From a balance of 100, spending 30 leaves 70, raises spent by 30 and announces a Delta of -30.
  balance -= money.amount;
  spent += money.amount;
  Announce(Amount(0) - money.amount, {std::string(info), TransactionType::Spend});
}

void Account::Refresh() {
  AccountChangedArgs args;
  args.IsInitialization = true;
  args.Type = currency;
  args.Value = balance;
  args.TotalSpent = spent;
  accountValueChanged->Dispatch(args);
}

AccountSaveModel Account::ToSave() const {
  // The currency is saved by name, since its address means nothing in another run.
  return {.Type = currency->Name(), .Amount = balance, .Spent = spent};
}

void Account::Announce(Amount delta, TransactionInfo transaction) {
  accountValueChanged->Dispatch({.IsInitialization = false,
                                 .Type = currency,
                                 .Value = balance,
                                 .Delta = delta,
                                 .TotalSpent = spent,
                                 .transactionInfo = std::move(transaction)});
}

}  // namespace wallet
