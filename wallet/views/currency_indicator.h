#pragma once

#include <string>

#include "core/di/scoped_connection.h"
#include "core/di/view.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "wallet/account_changed_args.h"
#include "wallet/money_factory.h"
#include "wallet/wallet.h"

namespace wallet {

// Shows the player's balance of one currency: at once when it is first known, counting up or
// down over 0.2 s on each change.
class CurrencyIndicator : public di::View {
 public:
  std::string currencyName;               // set on the screen
  engine::Ref<engine::ui::Image> icon;    // the currency's picture
  engine::Ref<engine::ui::Text> counter;  // the number

  static constexpr float kCountSeconds = 0.2f;

 protected:
  // Hears every change from now on; a wallet already loaded shows its balance now, one still to
  // load sends its balances when it does.
  void OnStart() override;
  // The count dies with the indicator, not only with its object.
  void OnDestroy() override;

 private:
  void Handle(const AccountChangedArgs& args);
  void Show(Amount amount);

  di::Inject<AccountValueChanged> accountValueChanged{this};
  di::Inject<IWallet> wallet{this};
  di::Inject<MoneyFactory> moneyFactory{this};
  const ICurrencyType* currency = nullptr;
  Amount value;  // the balance shown once the count has run
  di::ScopedConnection listening;
};

}  // namespace wallet
