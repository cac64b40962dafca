#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "wallet/currency_type.h"

namespace wallet {

// A currency's icon: a sprite name.
struct TypedIcon {
  std::string type;  // the currency's Name
  std::string icon;
};

// The record "Ui/Icons/WalletIcons": the currencies' icons.
struct WalletIcons {
  std::vector<TypedIcon> icons;

  // The icon of the first entry for the currency; std::out_of_range when none names it.
  const std::string& IconByType(const ICurrencyType& type) const;

  // JSON {"icons": [{"type": ..., "icon": ...}, ...]}; nlohmann::json::exception when a member is
  // missing or of the wrong kind.
  static WalletIcons Read(const nlohmann::json& json);
};

}  // namespace wallet
