#pragma once

#include <string>

#include "core/di/view.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "wallet/money_factory.h"
#include "wallet/wallet.h"

namespace wallet {

// A developer's row for one currency: an amount to add, kept in the preferences under
// "currency_debug_" + the currency's name, scaled by tens, and the buttons' actions.
class CurrencyDebugPanel : public di::View {
 public:
  std::string currencyName;                  // set on the panel
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> amountText;  // the amount to add

  static constexpr float kStartAmount = 100;

  void Increase();    // the amount times 10
  void Decrease();    // the amount / 10, never below 1
  void AddCurrent();  // adds the amount to the wallet ("debug_add")
  void Reset();       // spends the whole balance ("debug_reset")

  float currentAmount() const { return amount; }

 protected:
  void OnStart() override;

 private:
  void Refresh();
  std::string PreferenceKey() const { return "currency_debug_" + currencyName; }

  di::Inject<IWallet> wallet{this};
  di::Inject<MoneyFactory> moneyFactory{this};
  di::Inject<engine::Preferences> preferences{this};
  const ICurrencyType* currency = nullptr;
  float amount = kStartAmount;
};

}  // namespace wallet
