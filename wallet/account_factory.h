#pragma once

#include <memory>

#include "core/di/injection_binder.h"
#include "wallet/account.h"

namespace wallet {

// Makes accounts ready to announce their changes.
class IAccountFactory {
 public:
  virtual ~IAccountFactory() = default;
  // std::out_of_range when the money factory does not know the saved currency.
  virtual std::shared_ptr<Account> Create(const AccountSaveModel& saveModel) = 0;
  virtual std::shared_ptr<Account> Create(const ICurrencyType& currency, int amount) = 0;
};

// Injects each account it makes from the context.
class InjectingAccountFactory : public IAccountFactory, public di::Injectable {
 public:
  std::shared_ptr<Account> Create(const AccountSaveModel& saveModel) override;
  std::shared_ptr<Account> Create(const ICurrencyType& currency, int amount) override;

 private:
  di::Inject<di::InjectionBinder> injectionBinder{this};
};

}  // namespace wallet
