#include "core/services/universal_user_id_storage.h"

#include <random>
#include <string_view>

#include "engine/log/log.h"

namespace core {

std::string EncodeUserId(const std::array<std::uint8_t, 16>& guidBytes) {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string id = "u";
  // 15 bytes are five whole groups of three: Base64 without padding.
  for (size_t i = 0; i < 15; i += 3) {
    const std::uint32_t group = (guidBytes[i] << 16) | (guidBytes[i + 1] << 8) | guidBytes[i + 2];
    for (int shift = 18; shift >= 0; shift -= 6) id += kAlphabet[(group >> shift) & 0x3F];
  }
  return id;
}

std::array<std::uint8_t, 16> NewGuidBytes() {
  std::random_device source;
  std::array<std::uint8_t, 16> bytes{};
  for (auto& byte : bytes) byte = static_cast<std::uint8_t>(source());
  // The version sits in the high half of the third field, stored little-endian: byte 7.
  bytes[7] = static_cast<std::uint8_t>((bytes[7] & 0x0F) | 0x40);
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // the RFC 4122 variant
  return bytes;
}

void PreferencesUniversalUserIdStorage::PostConstruct() {
  uuid = preferences->GetString(kKey);  // empty unless the key holds text
  if (!uuid.empty()) return;
  // A damaged value must not leave the player without an id for good.
  if (preferences->HasKey(kKey))
    engine::Log::Warning("The stored user id under {0} is not a text or is empty; making a new one", kKey);
  uuid = EncodeUserId(NewGuidBytes());
  preferences->SetString(kKey, uuid);
  preferences->Flush();
}

}  // namespace core
