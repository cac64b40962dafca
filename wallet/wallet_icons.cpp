/*
 * Loads icon entries in their JSON order and finds one by scanning from the front, so an earlier
 * duplicate hides a later one.
 */
#include "wallet/wallet_icons.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace wallet {

const std::string& WalletIcons::IconByType(const ICurrencyType& type) const {
  const std::string name = type.Name();
  for (const auto& entry : icons)
    if (entry.type == name) return entry.icon;
  throw std::out_of_range("WalletIcons has no icon for currency " + name);
}

WalletIcons WalletIcons::Read(const nlohmann::json& json) {
  WalletIcons record;
  // Asking for the array type rejects an object here, which a plain loop over the JSON value would
  // accept.
  for (const auto& entry : json.at("icons").get_ref<const nlohmann::json::array_t&>())
    record.icons.push_back({.type = entry.at("type").get<std::string>(), .icon = entry.at("icon").get<std::string>()});
  return record;
}

}  // namespace wallet
