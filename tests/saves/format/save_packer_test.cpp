/*
 * Checks that SavePacker turns a JSON tree into an IV followed by encrypted BSON, and that Unpack
 * reverses it. Content that does not decrypt to BSON makes Unpack log one warning and try it as
 * JSON text, which either gives a tree or fails with the parser's error. Empty input is a separate
 * case and gives no tree, no warning and no exception. The layout is verified independently by
 * decrypting with OpenSSL directly.
 */
#include "saves/format/save_packer.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>

#include "engine/log/capture.h"
#include "saves/format/bson.h"

namespace saves {
namespace {

using Json = nlohmann::ordered_json;
using Bytes = std::vector<std::uint8_t>;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Compared as a whole with the logged text, so a change of wording in the packer has to be made
// here too.
constexpr const char* kWarning = "Can not decrypt save. May be, raw data is a text string";

// Different seeds give different key material and salt: seed 1 starts them at 1 and 3, seed 2 at 2
// and 6. Equal seeds give equal secrets, which lets separate packers share them.
SaveSecrets TestSecrets(std::uint8_t seed) {
  SaveSecrets secrets{};
  for (std::size_t i = 0; i < secrets.keyMaterial.size(); ++i) secrets.keyMaterial[i] = std::uint8_t(seed + i);
  for (std::size_t i = 0; i < secrets.salt.size(); ++i) secrets.salt[i] = std::uint8_t(seed * 3 + i);
  return secrets;
}

const Json& Document() {
  static const Json document = Json::parse(R"({
    "header": {"saveDate": {"$date": 1796119200000}, "serializationVersion": 8},
    "LevelSave": {"Level": 12}, "User": {"Name": "Ada"},
    "Wallet": {"accounts": [{"currency": "Coins", "amount": 250}]}, "Ads": {"ShouldDisable": false}})");
  return document;
}

// Decrypts the way the file is laid out, with OpenSSL directly: the first 16 bytes are the IV,
// the key is PBKDF2-HMAC-SHA1 of the secrets.
Bytes DecryptByLayout(const SaveSecrets& secrets, const Bytes& packed) {
  unsigned char key[16];
  // Derives a 16-byte key from 32 bytes of key material and an 8-byte salt in 1000 rounds; other
  // values here would no longer match the packer's files.
  EXPECT_EQ(PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(secrets.keyMaterial.data()), 32, secrets.salt.data(), 8,
                              1000, EVP_sha1(), 16, key),
            1);
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  // OpenSSL may need room for the input plus one block when decrypting. The input is the file
  // without its 16-byte IV, so the file's full size is just enough.
  Bytes plain(packed.size());
  int written = 0, last = 0;
  EXPECT_EQ(EVP_DecryptInit_ex(context, EVP_aes_128_cbc(), nullptr, key, packed.data()), 1);
  EXPECT_EQ(EVP_DecryptUpdate(context, plain.data(), &written, packed.data() + 16, int(packed.size() - 16)), 1);
  // The final call checks and removes the padding. It writes after the bytes already decrypted, so
  // the plain length is the sum of both counts.
  EXPECT_EQ(EVP_DecryptFinal_ex(context, plain.data() + written, &last), 1);
  EVP_CIPHER_CTX_free(context);
  plain.resize(std::size_t(written + last));
  return plain;
}

TEST(SavePacker, AFileIsItsIvThenTheEncryptedBson) {
  const SavePacker packer(TestSecrets(1));
  const Bytes packed = packer.Pack(Document());
  const Bytes bson = EncodeBson(Document());
  // Padding adds 1 to 16 bytes, a whole block when the BSON already fills its blocks. Both 96 and
  // 100 bytes therefore take seven blocks, 128 bytes with the IV.
  EXPECT_EQ(packed.size(), 16 + (bson.size() / 16 + 1) * 16);
  EXPECT_EQ(DecryptByLayout(TestSecrets(1), packed), bson);
  EXPECT_EQ(packer.Unpack(packed), Document());
}

TEST(SavePacker, TwoPacksOfOneDocumentDifferButHaveEqualLength) {
  const SavePacker packer(TestSecrets(1));
  const Bytes first = packer.Pack(Document());
  const Bytes second = packer.Pack(Document());
  EXPECT_EQ(first.size(), second.size());
  // A new IV for each pack makes the files differ from the start, although the document and key
  // are the same.
  EXPECT_NE(Bytes(first.begin(), first.begin() + 16), Bytes(second.begin(), second.begin() + 16));
  EXPECT_NE(first, second);
  EXPECT_EQ(packer.Unpack(second), Document());
}

TEST(SavePacker, AnotherPackerWithTheSameSecretsReadsTheFile) {
  const Bytes packed = SavePacker(TestSecrets(1)).Pack(Document());
  EXPECT_EQ(SavePacker(TestSecrets(1)).Unpack(packed), Document());
}

TEST(SavePacker, NoBytesAreNoSaveWithoutAWarning) {
  engine::ScopedLogCapture log;
  EXPECT_EQ(SavePacker(TestSecrets(1)).Unpack({}), std::nullopt);
  EXPECT_TRUE(log->Entries().empty());
}

// Takes a copy, so the caller's bytes stay intact for the other cases. The mask is not zero, so
// the byte is sure to change.
Bytes Flipped(Bytes bytes, std::size_t at) {
  bytes.at(at) ^= 0x5A;
  return bytes;
}

TEST(SavePacker, UnreadableContentWarnsOnceThenFailsWithTheTextReadersError) {
  const SavePacker packer(TestSecrets(1));
  const Bytes packed = packer.Pack(Document());
  Bytes random(200);
  // The fixed seed gives the same bytes in every run, so this case cannot pass one time and fail
  // another.
  std::mt19937 generator(7);
  std::generate(random.begin(), random.end(), [&generator] { return std::uint8_t(generator()); });

  struct Case {
    const char* what;
    Bytes raw;
  };
  // Cutting 5 bytes leaves a partial block, while cutting 16 leaves whole blocks but loses the one
  // with the padding. Offset 20 lies in the first encrypted block, just after the IV.
  const Case cases[] = {
      {"wrong key", SavePacker(TestSecrets(2)).Pack(Document())},
      {"random bytes", random},
      {"truncated", Bytes(packed.begin(), packed.end() - 5)},
      {"truncated to whole blocks", Bytes(packed.begin(), packed.end() - 16)},
      {"IV only", Bytes(packed.begin(), packed.begin() + 16)},
      {"shorter than an IV", Bytes(packed.begin(), packed.begin() + 9)},
      {"zeros", Bytes(64, 0)},
      {"valid IV, corrupt last block", Flipped(packed, packed.size() - 3)},
      // Garbles the BSON length while the padding stays valid.
      {"valid IV, corrupt first block", Flipped(packed, 20)},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so that the single warning expected below is this case's own.
    engine::ScopedLogCapture log;
    try {
      packer.Unpack(c.raw);
      ADD_FAILURE() << c.what << " was read";
    } catch (const std::runtime_error& error) {
      // The error is the JSON parser's, which shows that the text reader was tried last and its
      // failure passed on.
      EXPECT_THAT(error.what(), StartsWith("[json.exception.parse_error.101] parse error at line ")) << c.what;
      EXPECT_THAT(error.what(), Not(HasSubstr("last read"))) << c.what;  // no quote of the garbage
    }
    EXPECT_EQ(log->Texts(engine::LogLevel::Warning), std::vector<std::string>{kWarning}) << c.what;
  }
}

Bytes Utf16Le(const std::u16string& text) {
  Bytes bytes;
  for (const char16_t unit : text) {
    // Low byte first: the unit 0x00F6 becomes F6 00. A character outside the 16-bit range is
    // already two units and gives four bytes.
    bytes.push_back(std::uint8_t(unit));
    bytes.push_back(std::uint8_t(unit >> 8));
  }
  return bytes;
}

TEST(SavePacker, UnencryptedUtf16LittleEndianJsonTextIsReadAfterTheWarning) {
  engine::ScopedLogCapture log;
  const auto tree = SavePacker(TestSecrets(1)).Unpack(
      Utf16Le(u"{\"header\": {\"saveDate\": \"2026-12-01T10:00:00Z\", \"serializationVersion\": 8},"
              u" \"User\": {\"Name\": \"Vörpel 🏁\"}}"));
  // Stops the test here if there is no tree, since the next check dereferences it.
  ASSERT_TRUE(tree.has_value());
  EXPECT_EQ(*tree, Json::parse(R"({"header": {"saveDate": "2026-12-01T10:00:00Z", "serializationVersion": 8},
                                   "User": {"Name": "Vörpel 🏁"}})"));
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning), std::vector<std::string>{kWarning});
}

TEST(SavePacker, UnpairedSurrogatesInTheTextAreReplacedNotFatal) {
  const Bytes text = Utf16Le(std::u16string(u"[\"a") + char16_t(0xD800) + u"b\"]");
  EXPECT_EQ(SavePacker(TestSecrets(1)).Unpack(text), Json::parse(R"(["a\ufffdb"])"));
}

}  // namespace
}  // namespace saves
