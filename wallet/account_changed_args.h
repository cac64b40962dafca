#pragma once

#include <string>

#include "core/di/signal.h"
#include "wallet/amount.h"
#include "wallet/currency_type.h"

namespace wallet {

enum class TransactionType { Received = 0, Spend = 1 };

// Why an account changed: the caller's words and the direction.
struct TransactionInfo {
  std::string Info;
  TransactionType Type = TransactionType::Received;
};

// One account's change, or its initial balance (IsInitialization: no delta, no transaction).
struct AccountChangedArgs {
  bool IsInitialization = false;
  const ICurrencyType* Type = nullptr;
  Amount Value;       // the new balance
  Amount Delta;       // signed change
  Amount TotalSpent;  // spent from the account so far
  wallet::TransactionInfo transactionInfo;
};

// Every account change of the wallet.
struct AccountValueChanged : di::Signal<AccountChangedArgs> {};

}  // namespace wallet
