#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/json/json_shape.h"
#include "engine/prefs/preferences.h"

namespace core {

// The kinds a stored value can hold: booleans and enumerations that declare EnumNames
// (engine/json/json_members.h). A boolean is stored as "True" or "False", an enumeration as the
// name of its member.
template <class T>
concept StorableInPreferences = std::is_same_v<T, bool> || engine::json_shape::NamedEnum<T>;

template <class T>
std::string StoredText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else {
    for (const auto& named : EnumNames(T{}))
      if (named.value == value) return std::string(named.name);
    return {};
  }
}

// The value `text` stands for: a boolean is true for exactly "True" (ordinal, case-sensitive),
// an enumeration is the member of that name, and nullopt when no member has it.
template <class T>
std::optional<T> ReadStoredText(std::string_view text) {
  if constexpr (std::is_same_v<T, bool>) {
    return text == "True";
  } else {
    for (const auto& named : EnumNames(T{}))
      if (named.name == text) return named.value;
    return std::nullopt;
  }
}

// A player's setting kept in the preferences as text under "local:" + key. Made, it reads the
// stored text (writing the default when the key is absent) and runs onValueChanged with what it
// read, so whatever the setting drives matches it from the start; setting Value stores it and
// runs onValueChanged again. Writing does not flush the preferences: their owner does, at quit at
// the latest. The preferences must outlive the value. Main thread only.
template <class T>
class PreferencesStoredValue {
  static_assert(StorableInPreferences<T>, "type is not supported yet in PreferencesStoredValue");

 public:
  using Action = std::function<void(T)>;

  PreferencesStoredValue(engine::Preferences& preferences, std::string key, Action onValueChanged, T defaultValue)
      : preferences(&preferences), key(std::move(key)), onValueChanged(std::move(onValueChanged)) {
    if (!this->onValueChanged) this->onValueChanged = [](T) {};
    value = Restore(defaultValue);
    this->onValueChanged(value);
  }
  PreferencesStoredValue(engine::Preferences& preferences, std::string key, T defaultValue)
      : PreferencesStoredValue(preferences, std::move(key), nullptr, defaultValue) {}

  T Value() const { return value; }
  void SetValue(T newValue) {
    value = newValue;
    Write(newValue);
    onValueChanged(newValue);
  }
  std::string FullKey() const { return "local:" + key; }

 private:
  T Restore(T defaultValue) {
    const std::string fullKey = FullKey();
    if (!preferences->HasKey(fullKey)) {
      Write(defaultValue);
      return defaultValue;
    }
    // A text that names no member (or a number stored by someone else) reads as the default.
    return ReadStoredText<T>(preferences->GetString(fullKey)).value_or(defaultValue);
  }
  void Write(T newValue) { preferences->SetString(FullKey(), StoredText(newValue)); }

  engine::Preferences* preferences;
  std::string key;
  Action onValueChanged;
  T value{};
};

}  // namespace core
