#pragma once

#include <memory>

#include "wallet/money_factory.h"

namespace wallet {

// The process's money factory, for code outside the context (views, content).
class MoneyExt {
 public:
  // Set by the wallet module when it installs; null before.
  static std::shared_ptr<MoneyFactory> Factory;

  // Factory->Create(currency, amount); std::logic_error before the wallet module installed.
  static Money Of(Amount amount, const ICurrencyType& currency);
};

}  // namespace wallet
