/*
 * Defines the saved form of the wallet: a list of per-currency records, each mapped to JSON
 * through its JsonMembers.
 */
#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/json/json_members.h"
#include "saves/model/save_component.h"

namespace wallet {

// One wallet account: the currency's name, its amount and the total ever spent from it.
struct AccountSaveModel {
  std::string Type;
  // A double keeps whole amounts exact only up to 2^53, about 9 quadrillion.
  double Amount = 0;
  double Spent = 0;
  static constexpr auto JsonMembers() {
    // The JSON names are separate from the field names: a field can be renamed freely, but
    // changing a string here loses touch with existing saves.
    return std::tuple{engine::Member("currency", &AccountSaveModel::Type),
                      engine::Member("amount", &AccountSaveModel::Amount),
                      engine::Member("spent", &AccountSaveModel::Spent)};
  }
  bool operator==(const AccountSaveModel&) const = default;
};

struct WalletSaveData final : saves::ISaveComponent {
  static constexpr std::string_view kSaveName = "Wallet";
  std::vector<AccountSaveModel> Accounts;
  static constexpr auto JsonMembers() { return std::tuple{engine::Member("accounts", &WalletSaveData::Accounts)}; }
};

}  // namespace wallet
