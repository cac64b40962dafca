/*
 * Collects money per currency until Refresh empties it, optionally into the wallet. Add and
 * TrySpend change an entry obtained from Stored, then Report the new total to the listeners.
 */
#include "wallet/backpack.h"

#include <algorithm>

#include "wallet/money_ext.h"

namespace wallet {

void Backpack::Add(const Money& money) {
  const Amount total = Stored(*money.Type) += money.amount;
  Report(*money.Type, total);
}

Amount Backpack::GetAmountOf(const ICurrencyType& currency) { return Stored(currency); }

bool Backpack::TrySpend(const Money& money) {
  if (!HasAmountOf(money)) return false;
  const Amount total = Stored(*money.Type) -= money.amount;
  Report(*money.Type, total);
  return true;
}

std::vector<Money> Backpack::GetContent() const {
  std::vector<Money> content;
  for (const auto& [currency, amount] : contents) content.emplace_back(*currency, amount);
  return content;
}

std::vector<Money> Backpack::Refresh(bool applyContents) {
  auto content = GetContent();
  // Emptied before paying out, so money that a listener adds in response stays in the backpack
  // instead of being wiped.
  contents.clear();
  if (applyContents)
    for (const auto& money : content) {
      wallet->Add(money, "Backpack");
      Report(*money.Type, 0);
    }
  return content;
}

// Looking up an unseen currency appends it at 0, so even GetAmountOf can grow the list; the
// reference holds only until the next append or clear.
Amount& Backpack::Stored(const ICurrencyType& currency) {
  const auto found = std::find_if(contents.begin(), contents.end(), [&](const auto& entry) { return entry.first == &currency; });
  if (found != contents.end()) return found->second;
  return contents.emplace_back(&currency, Amount(0)).second;
}

// Listeners may change the backpack, so they hear a copy of the total.
void Backpack::Report(const ICurrencyType& currency, Amount total) { onUpdate.Deliver(MoneyExt::Of(total, currency)); }

}  // namespace wallet
