/*
 * Turns the save document into encrypted bytes and back. Pack encodes the tree as BSON, puts a
 * random IV at the front of the buffer and encrypts behind it; Unpack splits the IV off, decrypts
 * and decodes the BSON. When either step rejects the content, Unpack reads the same input from its
 * first byte as UTF-16 JSON text. The key is set in the constructor and only read until the
 * destructor wipes it, while each call makes its own cipher context.
 */
#include "saves/format/save_packer.h"

#include <memory>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "engine/log/log.h"
#include "saves/format/bson.h"
#include "saves/format/json_text_decoder.h"

namespace saves {
namespace {

using Json = nlohmann::ordered_json;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// Part of the file format: another count derives another key, and saves written with this one
// would no longer decrypt.
constexpr int kKeyIterations = 1000;

CipherContext NewContext() {
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) throw std::runtime_error("save packer: no cipher context");
  return context;
}

// The plaintext, or nothing when the cipher rejects the bytes (bad length or padding).
std::optional<std::vector<std::uint8_t>> Decrypt(std::span<const std::uint8_t, 16> key,
                                                 std::span<const std::uint8_t> raw) {
  // Shorter input cannot hold the IV. Exactly 16 bytes pass, but leave an empty ciphertext, which
  // the final step below rejects because padded data has at least one block.
  if (raw.size() < SavePacker::kIvSize) return std::nullopt;
  const auto iv = raw.first(SavePacker::kIvSize);
  const auto ciphertext = raw.subspan(SavePacker::kIvSize);
  const CipherContext context = NewContext();
  std::vector<std::uint8_t> plain(ciphertext.size() + EVP_MAX_BLOCK_LENGTH);
  int written = 0;
  int last = 0;
  // The update holds back the last block until the final step has checked its padding. For 32
  // bytes of ciphertext over a 20-byte document, `written` is 16 and `last` is 4, so the buffer
  // shrinks to 20.
  if (EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data()) != 1 ||
      EVP_DecryptUpdate(context.get(), plain.data(), &written, ciphertext.data(), int(ciphertext.size())) != 1 ||
      EVP_DecryptFinal_ex(context.get(), plain.data() + written, &last) != 1) {
    return std::nullopt;
  }
  plain.resize(std::size_t(written + last));
  return plain;
}

// UTF-16 little-endian to UTF-8; unpaired surrogates and an odd last byte become U+FFFD.
std::string Utf16LeToUtf8(std::span<const std::uint8_t> raw) {
  std::string text;
  // Appends one code point as one to four bytes: 0x20AC takes the three-byte branch and becomes E2
  // 82 AC.
  const auto append = [&text](char32_t point) {
    if (point < 0x80) {
      text += char(point);
    } else if (point < 0x800) {
      text += char(0xC0 | (point >> 6));
      text += char(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
      text += char(0xE0 | (point >> 12));
      text += char(0x80 | ((point >> 6) & 0x3F));
      text += char(0x80 | (point & 0x3F));
    } else {
      text += char(0xF0 | (point >> 18));
      text += char(0x80 | ((point >> 12) & 0x3F));
      text += char(0x80 | ((point >> 6) & 0x3F));
      text += char(0x80 | (point & 0x3F));
    }
  };
  const auto unit = [&raw](std::size_t i) { return char32_t(raw[2 * i] | (raw[2 * i + 1] << 8)); };
  const std::size_t units = raw.size() / 2;
  for (std::size_t i = 0; i < units; ++i) {
    const char32_t first = unit(i);
    // A high surrogate counts as a pair only with a low one after it; the bound is tested before
    // that unit is read. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, and the `++i` skips
    // the low half.
    if (first >= 0xD800 && first < 0xDC00 && i + 1 < units && unit(i + 1) >= 0xDC00 && unit(i + 1) < 0xE000) {
      append(0x10000 + ((first - 0xD800) << 10) + (unit(++i) - 0xDC00));
    } else if (first >= 0xD800 && first < 0xE000) {
      // Only this unit is replaced; the next one is examined on its own.
      append(0xFFFD);
    } else {
      append(first);
    }
  }
  if (raw.size() % 2 != 0) append(0xFFFD);
  return text;
}

}  // namespace

SavePacker::SavePacker(const SaveSecrets& secrets) {
  if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(secrets.keyMaterial.data()), int(secrets.keyMaterial.size()),
                        secrets.salt.data(), int(secrets.salt.size()), kKeyIterations, EVP_sha1(), int(key.size()),
                        key.data()) != 1) {
    throw std::runtime_error("save packer: key derivation failed");
  }
}

// A plain memset of memory about to die may be optimized away; OPENSSL_cleanse is not.
SavePacker::~SavePacker() { OPENSSL_cleanse(key.data(), key.size()); }

std::vector<std::uint8_t> SavePacker::Pack(const Json& json) const {
  const std::vector<std::uint8_t> plain = EncodeBson(json);
  std::vector<std::uint8_t> packed(kIvSize + plain.size() + EVP_MAX_BLOCK_LENGTH);
  // The IV must be in place before the cipher starts, since the init call below reads it from the
  // front of `packed`. Being random, it makes two packs of the same document differ.
  if (RAND_bytes(packed.data(), int(kIvSize)) != 1) throw std::runtime_error("save packer: no random IV");
  const CipherContext context = NewContext();
  int written = 0;
  int last = 0;
  if (EVP_EncryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), packed.data()) != 1 ||
      EVP_EncryptUpdate(context.get(), packed.data() + kIvSize, &written, plain.data(), int(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), packed.data() + kIvSize + written, &last) != 1) {
    throw std::runtime_error("save packer: encryption failed");
  }
  // Padding adds 1 to 16 bytes: a 20-byte document encrypts to 32 and packs to 48, and a 16-byte
  // one also packs to 48.
  packed.resize(kIvSize + std::size_t(written + last));
  return packed;
}

std::optional<Json> SavePacker::Unpack(std::span<const std::uint8_t> raw) const {
  if (raw.empty()) return std::nullopt;
  if (const auto plain = Decrypt(key, raw)) {
    try {
      return DecodeBson(*plain);
    } catch (const BsonError&) {
      // Decrypted by chance (the padding looked valid) but not a document: try it as text.
    }
  }
  engine::Log::Warning("Can not decrypt save. May be, raw data is a text string");
  return DecodeJsonText(Utf16LeToUtf8(raw));
}

}  // namespace saves
