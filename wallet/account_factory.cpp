/*
 * Builds accounts from a save or from a starting amount and injects each one before returning it,
 * because an account can announce changes only after injection.
 */
#include "wallet/account_factory.h"

namespace wallet {

std::shared_ptr<Account> InjectingAccountFactory::Create(const AccountSaveModel& saveModel) {
  auto account = std::make_shared<Account>(saveModel, *injectionBinder->GetInstance<MoneyFactory>());
  injectionBinder->InjectInto(*account);
  return account;
}

std::shared_ptr<Account> InjectingAccountFactory::Create(const ICurrencyType& currency, int amount) {
  auto account = std::make_shared<Account>(currency, amount);
  injectionBinder->InjectInto(*account);
  return account;
}

}  // namespace wallet
