/*
 * Makes money through a shared static factory, and refuses with std::logic_error while that
 * factory is still unset.
 */
#include "wallet/money_ext.h"

#include <stdexcept>

namespace wallet {

std::shared_ptr<MoneyFactory> MoneyExt::Factory;

Money MoneyExt::Of(Amount amount, const ICurrencyType& currency) {
  if (!Factory) throw std::logic_error("MoneyExt::Of: no MoneyFactory before the wallet module installs");
  return Factory->Create(currency, amount);
}

}  // namespace wallet
