/*
 * Holds the wallet as a list of accounts in one save component, each struct describing its own
 * JSON form.
 */
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "configs/json_members.h"
#include "saves/save_component.h"

namespace saves {

// One wallet account: the currency's name, its amount and the total ever spent from it.
struct AccountSaveModel {
  std::string Type;
  double Amount = 0;
  double Spent = 0;
  // The keys differ from the field names: Type is stored under "currency".
  static constexpr auto JsonMembers() {
    return std::tuple{configs::Member("currency", &AccountSaveModel::Type),
                      configs::Member("amount", &AccountSaveModel::Amount),
                      configs::Member("spent", &AccountSaveModel::Spent)};
  }
  // Compares the doubles exactly, so accounts that differ by a rounding error are unequal.
  bool operator==(const AccountSaveModel&) const = default;
};

struct WalletSaveData final : ISaveComponent {
  static constexpr std::string_view kSaveName = "Wallet";
  std::vector<AccountSaveModel> Accounts;
  static constexpr auto JsonMembers() { return std::tuple{configs::Member("accounts", &WalletSaveData::Accounts)}; }
};

}  // namespace saves
