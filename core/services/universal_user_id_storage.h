#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/di/injectable.h"
#include "engine/prefs/preferences.h"

namespace core {

class IUniversalUserIdStorage {
 public:
  virtual ~IUniversalUserIdStorage() = default;
  virtual const std::string& Uuid() const = 0;
};

// The user id kept in the preferences under "quillaran.core.uuid"; made once, on first need, and
// made again (with a warning) when the stored value is not a text or is empty.
class PreferencesUniversalUserIdStorage : public IUniversalUserIdStorage, public di::Injectable {
 public:
  static constexpr const char* kKey = "quillaran.core.uuid";

  const std::string& Uuid() const override { return uuid; }
  void PostConstruct() override;

 private:
  di::Inject<engine::Preferences> preferences{this};
  std::string uuid;
};

// "u" and the standard Base64 of the first 15 bytes of a GUID's 16-byte form: 21 characters.
std::string EncodeUserId(const std::array<std::uint8_t, 16>& guidBytes);
// A random version-4 GUID in its 16-byte form, whose first three fields are little-endian.
std::array<std::uint8_t, 16> NewGuidBytes();

}  // namespace core
