#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/system_settings/system_settings.h"

namespace sdk {

// System settings read from a JSON object of texts in a file ("system_settings.json" in the data
// folder): a desktop or a test stands in for the device's table with it. No file: no settings.
// The file is read on every question, so a test may change it between them.
class FileSystemSettings : public SystemSettings {
 public:
  static constexpr const char* kDefaultFileName = "system_settings.json";
  static constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

  explicit FileSystemSettings(std::filesystem::path file) : file(std::move(file)) {}

  // Throws std::runtime_error naming the file when it is larger than kMaxFileBytes, unreadable,
  // not JSON, not an object, or when the setting is there but is neither a text nor null.
  std::optional<std::string> GetString(std::string_view name) const override;

 private:
  std::filesystem::path file;
};

}  // namespace sdk
