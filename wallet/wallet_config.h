#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "configs/filling/config_class.h"
#include "engine/json/json_members.h"

namespace wallet {

// The value of config key "wallet_defaults".
struct WalletDefaults {
  std::map<std::string, int> Currencies;  // start amount by currency name; JSON member "currencies"

  static constexpr auto JsonMembers() { return std::tuple{engine::Member("currencies", &WalletDefaults::Currencies)}; }
};

// The wallet's configuration, filled once at start-up.
class WalletConfig {
 public:
  std::shared_ptr<WalletDefaults> Defaults;  // "wallet_defaults"; empty until filled

  static const configs::ConfigClass& Descriptors();
};

}  // namespace wallet
