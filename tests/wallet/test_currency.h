#pragma once

#include <string>

#include "wallet/currency_type.h"

namespace wallet::testing {

// A currency of the tests' own, registered by each test that uses it.
class Gems final : public CurrencyType<Gems> {
 public:
  std::string Name() const override { return "Gems"; }
};

}  // namespace wallet::testing
