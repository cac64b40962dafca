/*
 * Lets a developer scale an amount by tens, add it to the wallet or spend the whole balance.
 * Refresh stores and displays the amount after each change; AddCurrent and Reset do nothing until
 * OnStart has resolved the currency.
 */
#include "wallet/views/currency_debug_panel.h"

#include <algorithm>

namespace wallet {

void CurrencyDebugPanel::OnStart() {
  currency = &moneyFactory->TypeOf(currencyName);
  amount = preferences->HasKey(PreferenceKey()) ? preferences->GetFloat(PreferenceKey()) : kStartAmount;
  Refresh();
}

void CurrencyDebugPanel::Increase() {
  amount *= 10;
  Refresh();
}

void CurrencyDebugPanel::Decrease() {
  // From 5, a tenth would be 0.5, so the amount becomes 1.
  amount = std::max(amount / 10, 1.0f);
  Refresh();
}

void CurrencyDebugPanel::AddCurrent() {
  if (currency) wallet->Add(moneyFactory->Create(*currency, amount), "debug_add");
}

void CurrencyDebugPanel::Reset() {
  if (currency) wallet->Spend(moneyFactory->Create(*currency, wallet->GetAmountOf(*currency)), "debug_reset");
}

void CurrencyDebugPanel::Refresh() {
  preferences->SetFloat(PreferenceKey(), amount);
  if (amountText) amountText->SetText(Amount(double(amount)).ToString());
}

}  // namespace wallet
