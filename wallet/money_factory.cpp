/*
 * Indexes currency instances by class and by name, and makes money only from an instance that is
 * registered. Register fills both maps; Create checks against the first, TypeOf searches the
 * second.
 */
#include "wallet/money_factory.h"

#include <stdexcept>

#include "core/di/type_key.h"
#include "wallet/blank_name.h"

namespace wallet {

void MoneyFactory::Register(const std::type_info& type, const ICurrencyType& instance) {
  const std::string name = instance.Name();
  if (IsBlankName(name))
    throw std::invalid_argument("Cannot register currency " + di::DemangledName(type) + ": its Name is blank");
  const auto named = currenciesByName.find(name);
  // Both checks come before either map is written, so a refused currency leaves no half entry. The
  // same instance under its own name passes and is rewritten unchanged.
  if (named != currenciesByName.end() && named->second != &instance)
    throw std::invalid_argument("Cannot register currency \"" + name + "\": another currency class has that name");
  currencies[type] = &instance;
  currenciesByName[name] = &instance;
}

Money MoneyFactory::Create(const ICurrencyType& currency, Amount amount) const {
  // typeid sees the dynamic class through the reference, so a second object of a registered class
  // gets past this lookup and is caught by the address check.
  const auto registered = currencies.find(typeid(currency));
  if (registered == currencies.end())
    throw std::out_of_range("Currency " + currency.Name() + " is not registered: use Register method");
  if (registered->second != &currency)
    throw std::invalid_argument("You should only use the reference to ICurrencyType provided by SingleInstance property.");
  return Money(currency, amount);
}

const ICurrencyType& MoneyFactory::TypeOf(std::string_view typeName) const {
  const auto found = currenciesByName.find(typeName);
  if (found != currenciesByName.end()) return *found->second;
  std::string names;
  for (const auto& [name, currency] : currenciesByName) names += (names.empty() ? "\"" : ", \"") + name + "\"";
  throw std::out_of_range("No such currency found. Try these: " + names + ", or add new currency using Register method.");
}

}  // namespace wallet
