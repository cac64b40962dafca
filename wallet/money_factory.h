#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "wallet/amount.h"
#include "wallet/currency_type.h"
#include "wallet/money.h"

namespace wallet {

// The currencies the game knows, by class and by name: money is made only of their single
// instances. Main thread only.
class MoneyFactory {
 public:
  // Makes T's single instance known under its class and its Name. Registering it again does
  // nothing; std::invalid_argument for a blank name or one another currency class holds.
  template <class T>
  void Register() {
    Register(typeid(T), T::Instance());
  }

  // std::out_of_range for a currency class never registered; std::invalid_argument for an
  // instance other than its class's single one.
  Money Create(const ICurrencyType& currency, Amount amount) const;
  // std::out_of_range naming the registered currencies for a name none has.
  const ICurrencyType& TypeOf(std::string_view typeName) const;

 private:
  void Register(const std::type_info& type, const ICurrencyType& instance);

  std::map<std::type_index, const ICurrencyType*> currencies;
  std::map<std::string, const ICurrencyType*, std::less<>> currenciesByName;
};

}  // namespace wallet
