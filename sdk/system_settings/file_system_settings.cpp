/*
 * Looks up one setting by checking, reading and parsing the file anew, with nothing kept between
 * calls. An absent file, an absent key and a null all give nullopt, while failures go through
 * Fail, which puts the file's path in the message.
 */
#include "sdk/system_settings/file_system_settings.h"

#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/platform/read_file.h"

namespace sdk {
namespace {

// A flat table: anything nested deeper than a member's value is refused as it is read.
constexpr int kMaxDepth = 2;

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& why) {
  throw std::runtime_error("System settings " + file.string() + ": " + why);
}

}  // namespace

std::optional<std::string> FileSystemSettings::GetString(std::string_view name) const {
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    // exists also returns false on an error, so only a clear error code means that the file is
    // absent.
    if (!error) return std::nullopt;
    Fail(file, "cannot be read");
  }
  // Measured before the read, so that an oversized file is not loaded first.
  const auto size = std::filesystem::file_size(file, error);
  if (error) Fail(file, "cannot be read");
  if (size > kMaxFileBytes) Fail(file, "larger than " + std::to_string(kMaxFileBytes) + " bytes");
  std::optional<std::string> text;
  try {
    text = engine::ReadFileIfPresent(file);
  } catch (const std::filesystem::filesystem_error&) {
    Fail(file, "cannot be read");
  }
  // The file can vanish between the exists check and the read; that counts as no file.
  if (!text) return std::nullopt;
  nlohmann::json table;
  try {
    table = nlohmann::json::parse(*text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
      // Throwing from the callback stops the parse midway, and the catch below adds the file's
      // name.
      if (depth > kMaxDepth) throw std::invalid_argument("nested deeper than a table of texts");
      return true;
    });
  } catch (const std::exception& parse) {
    Fail(file, std::string("not JSON: ") + parse.what());
  }
  if (!table.is_object()) Fail(file, "not a JSON object");
  const auto found = table.find(name);
  if (found == table.end() || found->is_null()) return std::nullopt;
  if (!found->is_string()) Fail(file, "\"" + std::string(name) + "\" is not a text");
  return found->get<std::string>();
}

}  // namespace sdk
