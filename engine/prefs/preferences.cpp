/*
 * Keeps typed values in a map that is loaded once at construction and written back as a whole by
 * Flush. The setters and deletions touch only memory and mark the store as changed when something
 * really differs, and Flush does nothing without that mark. A damaged file is moved aside at load
 * or, failing that, before the next write, so its contents are not overwritten.
 */
#include "engine/prefs/preferences.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/persistent_data_written.h"
#include "engine/platform/read_file.h"
#include "engine/prefs/damaged_file.h"
#include "engine/prefs/preferences_json.h"

namespace engine {
namespace {

// The value at `key` if it is of kind T.
template <class T>
const T* Find(const PreferenceValues& values, std::string_view key) {
  // The map's transparent comparison finds a string_view without building a std::string. A value
  // of another kind gives nullptr, just like a missing key.
  const auto found = values.find(key);
  return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file(std::move(file)) { Load(); }

void Preferences::Load() {
  try {
    // The values are replaced only after decoding succeeds, so a failure leaves them empty. Read
    // errors are caught below along with decoding errors, because filesystem_error derives from
    // runtime_error.
    if (const auto text = ReadFileIfPresent(file)) values = DecodePreferences(*text);
  } catch (const std::runtime_error& error) {
    SetAsideDamagedFile(error.what());
  }
}

void Preferences::SetAsideDamagedFile(std::string_view problem) {
  try {
    const auto copy = KeepDamagedFile(file);
    Log::Warning("Preferences file {0} is damaged ({1}); starting with no preferences. The damaged "
                 "file is kept as {2}",
                 file.string(), problem, copy.string());
  } catch (const std::filesystem::filesystem_error& error) {
    damagedFileInPlace = true;
    Log::Warning("Preferences file {0} is damaged ({1}); starting with no preferences. It cannot "
                 "be moved aside ({2}) and will not be saved over until it can",
                 file.string(), problem, error.what());
  }
}

bool Preferences::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

int Preferences::GetInt(std::string_view key, int defaultValue) const {
  const int* value = Find<int>(values, key);
  return value ? *value : defaultValue;
}

float Preferences::GetFloat(std::string_view key, float defaultValue) const {
  const float* value = Find<float>(values, key);
  return value ? *value : defaultValue;
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  const std::string* value = Find<std::string>(values, key);
  return value ? *value : std::string(defaultValue);
}

void Preferences::SetInt(std::string_view key, int value) { Set(key, value); }

void Preferences::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value))
    throw std::invalid_argument(
        fmt::format("Preferences::SetFloat expects a finite value for \"{}\", got {}", key, value));
  Set(key, value);
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void Preferences::Set(std::string_view key, PreferenceValue value) {
  // Variants of different kinds compare unequal, so storing float 1.0 over int 1 is a change,
  // while storing int 1 over int 1 leaves the file alone.
  const auto found = values.find(key);
  if (found == values.end())
    values.emplace(std::string(key), std::move(value));
  else if (found->second != value)
    found->second = std::move(value);
  else
    return;
  changed = true;
}

void Preferences::DeleteKey(std::string_view key) {
  const auto found = values.find(key);
  if (found == values.end()) return;
  values.erase(found);
  changed = true;
}

void Preferences::DeleteAll() {
  if (values.empty()) return;
  values.clear();
  changed = true;
}

bool Preferences::Flush() {
  if (!changed) return true;
  try {
    // If the move throws, the flag stays set and nothing is written. Once it succeeds the flag is
    // cleared before the write, so a retry after a failed write does not try to move a file that
    // is already gone.
    if (damagedFileInPlace) {
      KeepDamagedFile(file);
      damagedFileInPlace = false;
    }
    WriteFileAtomically(file, EncodePreferences(values));
  } catch (const std::filesystem::filesystem_error& error) {
    Log::Error("Cannot save preferences to {0}: {1}", file.string(), error.what());
    return false;
  }
  // Cleared only after a successful write, so a failed one is tried again, and before the
  // notification, so a listener that changes a preference marks the store anew and that mark is
  // not lost.
  changed = false;
  PersistentDataWriteListener::NotifyWritten();
  return true;
}

}  // namespace engine
