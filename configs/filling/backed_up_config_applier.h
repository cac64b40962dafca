#pragma once

#include <functional>
#include <string>

#include "configs/fetching/config_interfaces.h"

namespace configs {

// Hands a key's text to an action: the primary provider's text first and, when reading or
// acting on it fails, the secondary's.
struct BackedUpConfigApplier {
  IConfigProvider* Primary = nullptr;  // the remote values
  IConfigProvider* Secondary = nullptr;  // the local values

  // Calls `action` with the key's text (the joined texts of every key beginning with `key` when
  // `useMultiConfig`). A failure of the primary is logged and the secondary tried; a failure of
  // the secondary is logged and thrown on.
  void ApplyConfigOf(const std::string& key, const std::function<void(const std::string&)>& action,
                     bool useMultiConfig) const;
};

}  // namespace configs
