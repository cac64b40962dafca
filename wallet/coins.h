#pragma once

#include <string>

#include "wallet/currency_type.h"

namespace wallet {

// The game's one currency: won by winning races.
class Coins final : public CurrencyType<Coins> {
 public:
  std::string Name() const override { return "Coins"; }
};

}  // namespace wallet
