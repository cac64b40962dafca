#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/preference_value.h"

namespace engine {

// The player's settings and small progress marks: int, float and text values by key, kept in one
// JSON file in the data folder. A key holds one kind of value: getting it as another kind gives
// the default, setting it as another kind replaces it. Changes stay in memory until Flush, which
// the owner also calls at quit. Main thread only: nothing here is locked.
class Preferences {
 public:
  static constexpr std::string_view kDefaultFileName = "prefs.json";

  // Reads `file`. A missing file is an empty store. A damaged or unreadable one is logged as one
  // warning and moved aside (see KeepDamagedFile), and the store starts empty.
  explicit Preferences(std::filesystem::path file);

  const std::filesystem::path& File() const { return file; }

  bool HasKey(std::string_view key) const;
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  void SetInt(std::string_view key, int value);
  // Throws std::invalid_argument for infinities and NaN, which the file cannot hold.
  void SetFloat(std::string_view key, float value);
  // Keys and texts are UTF-8; invalid bytes are saved as U+FFFD.
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the values if anything changed since the last write, atomically: the file always
  // holds either the previous values or these. On failure logs an error naming the file, keeps
  // the changes for the next Flush and returns false.
  bool Flush();

 private:
  void Load();
  void SetAsideDamagedFile(std::string_view problem);
  void Set(std::string_view key, PreferenceValue value);

  std::filesystem::path file;
  PreferenceValues values;
  bool changed = false;  // values differ from the file
  // A damaged file that could not be moved aside; it is moved before the next write instead.
  bool damagedFileInPlace = false;
};

}  // namespace engine
