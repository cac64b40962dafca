#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sdk {

// The device's system settings, as a key-value source of texts.
class SystemSettings {
 public:
  virtual ~SystemSettings() = default;
  // The text named `name`; nullopt when the device has no such setting. Throws
  // std::runtime_error saying why when the settings cannot be read.
  virtual std::optional<std::string> GetString(std::string_view name) const = 0;
};

}  // namespace sdk
