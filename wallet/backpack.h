#pragma once

#include <utility>
#include <vector>

#include "core/di/injectable.h"
#include "engine/platform/listener_list.h"
#include "wallet/money.h"
#include "wallet/wallet.h"

namespace wallet {

// Money collected for a while (during a race, say) and paid into the wallet in one go. Not saved.
class IBackpack {
 public:
  virtual ~IBackpack() = default;
  // Hears a currency's new total after each change.
  virtual engine::ListenerList<Money>& OnUpdate() = 0;
  virtual void Add(const Money& money) = 0;
  virtual Amount GetAmountOf(const ICurrencyType& currency) = 0;
  virtual bool HasAmountOf(const Money& money) = 0;
  // False, and no change, when the backpack holds less.
  virtual bool TrySpend(const Money& money) = 0;
  virtual std::vector<Money> GetContent() const = 0;
  // Empties the backpack and returns what it held; with `applyContents` that is added to the
  // wallet first ("Backpack"), each currency then reported at 0.
  virtual std::vector<Money> Refresh(bool applyContents) = 0;
};

class Backpack : public IBackpack, public di::Injectable {
 public:
  engine::ListenerList<Money>& OnUpdate() override { return onUpdate; }
  void Add(const Money& money) override;
  Amount GetAmountOf(const ICurrencyType& currency) override;
  bool HasAmountOf(const Money& money) override { return GetAmountOf(*money.Type) >= money.amount; }
  bool TrySpend(const Money& money) override;
  std::vector<Money> GetContent() const override;
  std::vector<Money> Refresh(bool applyContents) override;

 private:
  Amount& Stored(const ICurrencyType& currency);
  void Report(const ICurrencyType& currency, Amount total);

  di::Inject<IWallet> wallet{this};
  std::vector<std::pair<const ICurrencyType*, Amount>> contents;  // in the order first seen
  engine::ListenerList<Money> onUpdate;
};

}  // namespace wallet
