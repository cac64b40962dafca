#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "saves/format/save_secrets.h"

namespace saves {

// Turns the save document into the save file's bytes and back. Trees are ordered_json, with
// date-times as {"$date": milliseconds} (saves/format/bson.h).
class ISavePacker {
 public:
  virtual ~ISavePacker() = default;
  // The document in `raw`, nothing when `raw` is empty; throws, saying why, when `raw` holds
  // no readable save (corrupted).
  virtual std::optional<nlohmann::ordered_json> Unpack(std::span<const std::uint8_t> raw) const = 0;
  virtual std::vector<std::uint8_t> Pack(const nlohmann::ordered_json& json) const = 0;
};

// The file: a fresh random 16-byte IV in the clear, then AES-128-CBC with PKCS#7 padding of
// the document's BSON. The key is derived once, in the constructor, by PBKDF2-HMAC-SHA1
// (1,000 iterations, 16 bytes); it is the only state, so both calls are safe from any thread.
class SavePacker : public ISavePacker {
 public:
  explicit SavePacker(const SaveSecrets& secrets);
  ~SavePacker() override;
  SavePacker(const SavePacker&) = delete;
  SavePacker& operator=(const SavePacker&) = delete;

  // Content that does not decrypt to one BSON document logs the warning "Can not decrypt save.
  // May be, raw data is a text string" and is read as UTF-16 little-endian JSON text instead;
  // text that is not JSON throws the text reader's error. A save beyond the limits of
  // saves/format/save_limits.h throws SaveLimitError without the text attempt.
  std::optional<nlohmann::ordered_json> Unpack(std::span<const std::uint8_t> raw) const override;
  // Throws std::runtime_error when OpenSSL fails and BsonError for a tree with no BSON form.
  std::vector<std::uint8_t> Pack(const nlohmann::ordered_json& json) const override;

  static constexpr std::size_t kIvSize = 16;

 private:
  std::array<std::uint8_t, 16> key;
};

}  // namespace saves
