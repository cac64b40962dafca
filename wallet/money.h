#pragma once

#include "wallet/amount.h"
#include "wallet/currency_type.h"

namespace wallet {

// An amount of one currency.
struct Money {
  Money(const ICurrencyType& type, wallet::Amount amount) : amount(amount), Type(&type) {}

  wallet::Amount amount;
  const ICurrencyType* Type;  // never null: a currency's single instance
};

// Anything that can be bought.
class IHasPrice {
 public:
  virtual ~IHasPrice() = default;
  virtual Money Price() const = 0;
};

// Marks holders of an amount.
class IHasAmount {
 public:
  virtual ~IHasAmount() = default;
};

}  // namespace wallet
