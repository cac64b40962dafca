/*
 * Tests EncodeBson and DecodeBson against fixed bytes, against each other, and on input that they
 * must refuse. Round trips compare whole trees, while malformed documents are written byte by byte
 * so that each breaks a chosen rule. Trees and bytes without a valid form must raise BsonError,
 * and nesting that is too deep must raise SaveLimitError.
 */
#include "saves/format/bson.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "saves/format/save_limits.h"

namespace saves {
namespace {

using Json = nlohmann::ordered_json;
using Bytes = std::vector<std::uint8_t>;

// The first length, 0x16, is all 22 bytes including itself and the final zero. The string's
// length, 6, counts the five letters and their terminator.
TEST(Bson, MatchesTheReferenceBytesOfASmallDocument) {
  // {"hello": "world"} as the BSON documentation spells it out.
  const Bytes expected{0x16, 0x00, 0x00, 0x00, 0x02, 'h', 'e', 'l', 'l', 'o', 0x00, 0x06, 0x00,
                       0x00, 0x00, 'w',  'o',  'r',  'l', 'd', 0x00, 0x00};
  EXPECT_EQ(EncodeBson(Json{{"hello", "world"}}), expected);
  EXPECT_EQ(DecodeBson(expected), (Json{{"hello", "world"}}));
}

TEST(Bson, RoundTripsEveryTypeAndNesting) {
  // Ordered JSON objects are equal only if their members come in the same order, so the z, a, m
  // case fails if names get sorted. The string with a zero byte inside is given its length, 3,
  // since a plain literal would end at that byte.
  const Json cases[] = {
      Json::object(),
      Json::parse(R"({"text": "x", "small": 1, "negative": -5, "big": 5000000000, "ratio": 0.5,
                      "yes": true, "no": false, "none": null, "saved": {"$date": 1796119200000}})"),
      Json::parse(R"({"a": {"b": {"c": [1, [2, {"d": []}], {}, "e", null]}}})"),
      Json::parse(R"({"dates": [{"$date": -1}, {"$date": 0}], "at": {"when": {"$date": 253402300799999}}})"),
      Json::parse(R"({"z": 1, "a": 2, "m": 3})"),
      Json{{"nul inside", std::string("a\0b", 3)}, {"utf8", "Vörpel ✓ 🏁"}, {"empty", ""}},
      Json{{"i32 min", std::numeric_limits<std::int32_t>::min()},
           {"i32 max", std::numeric_limits<std::int32_t>::max()},
           {"i64 min", std::numeric_limits<std::int64_t>::min()},
           {"i64 max", std::numeric_limits<std::int64_t>::max()},
           {"double max", std::numeric_limits<double>::max()},
           {"tiny", std::numeric_limits<double>::denorm_min()}},
      // Only the exact {"$date": integer} shape is a date-time; these stay documents.
      Json::parse(R"({"x": {"$date": "2026-12-01T10:00:00Z"}, "y": {"$date": 1, "other": 2}})"),
  };
  for (const Json& document : cases) {
    EXPECT_EQ(DecodeBson(EncodeBson(document)), document) << document.dump();
  }
}

TEST(Bson, UnsignedIntegersWithinInt64ReadBackAsTheSameNumber) {
  // The JSON library keeps unsigned numbers as a kind of their own; this is the largest one that
  // still fits the signed 64-bit form.
  const Json document{{"n", std::uint64_t{std::numeric_limits<std::int64_t>::max()}}};
  EXPECT_EQ(DecodeBson(EncodeBson(document))["n"].get<std::int64_t>(), std::numeric_limits<std::int64_t>::max());
}

TEST(Bson, ARepeatedMemberNameKeepsTheLastValue) {
  // The length 0x13 is 19: four bytes for itself, seven for each int32 member and one terminator.
  const Bytes bytes{0x13, 0, 0, 0, 0x10, 'a', 0, 1, 0, 0, 0, 0x10, 'a', 0, 2, 0, 0, 0, 0};
  EXPECT_EQ(DecodeBson(bytes), (Json{{"a", 2}}));
}

TEST(Bson, TreesWithoutABsonFormAreRejected) {
  // A document must be an object at the top. A name ends at its first zero byte and so cannot
  // contain one, and the unsigned maximum exceeds int64.
  const Json cases[] = {
      Json::array({1}),
      Json("text"),
      Json{{std::string("a\0b", 3), 1}},
      Json{{"n", std::numeric_limits<std::uint64_t>::max()}},
      Json{{"blob", Json::binary({1, 2})}},
  };
  for (const Json& tree : cases) {
    EXPECT_THROW(EncodeBson(tree), BsonError) << tree.dump();
  }
}

// {"a": {"a": ... {} ...}} with `depth` documents inside the top one.
Bytes Nested(int depth) {
  Bytes bytes;
  for (int level = depth; level > 0; --level) {
    // Each level adds eight bytes: a length of four, the type, the name with its terminator, and
    // the closing zero. The innermost empty document takes five, so a depth of 1 gives 13 outside
    // and 5 inside.
    const auto length = std::uint32_t(5 + 8 * level);
    bytes.insert(bytes.end(), {std::uint8_t(length), std::uint8_t(length >> 8), std::uint8_t(length >> 16),
                               std::uint8_t(length >> 24), 0x03, 'a', 0});
  }
  bytes.insert(bytes.end(), {5, 0, 0, 0, 0});
  // The closing zeros of all the outer documents come together at the end. A loop builds the
  // bytes, so the helper itself does not recurse at great depths.
  bytes.insert(bytes.end(), std::size_t(depth), 0);
  return bytes;
}

TEST(Bson, MalformedInputIsRejected) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // The lengths are right except where the length is what is being tested, so that the reader gets
  // as far as the intended fault. In the last case the inner document claims 9 bytes from offset
  // 7, past the outer end at 13.
  const Case cases[] = {
      {"no bytes", {}},
      {"shorter than a length", {5, 0, 0}},
      {"length beyond the bytes", {16, 0, 0, 0, 0}},
      {"length below the smallest document", {4, 0, 0, 0, 0}},
      {"negative length", {0xFF, 0xFF, 0xFF, 0xFF, 0}},
      {"no terminator", {5, 0, 0, 0, 1}},
      {"bytes after the document", {5, 0, 0, 0, 0, 0}},
      {"terminator before the length", {6, 0, 0, 0, 0, 0}},
      {"unknown type byte", {8, 0, 0, 0, 0x07, 'a', 0, 0}},
      {"member name without terminator", {7, 0, 0, 0, 0x02, 'a', 'b'}},
      {"string longer than the document", {14, 0, 0, 0, 0x02, 'a', 0, 100, 0, 0, 0, 'x', 0, 0}},
      {"string of length zero", {12, 0, 0, 0, 0x02, 'a', 0, 0, 0, 0, 0, 0}},
      {"string without terminator", {14, 0, 0, 0, 0x02, 'a', 0, 2, 0, 0, 0, 'x', 'y', 0}},
      {"int64 cut short", {12, 0, 0, 0, 0x12, 'a', 0, 1, 0, 0, 0, 0}},
      {"boolean of 2", {9, 0, 0, 0, 0x08, 'a', 0, 2, 0}},
      {"inner document longer than the outer", {13, 0, 0, 0, 0x03, 'a', 0, 9, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(DecodeBson(c.bytes), BsonError) << c.what;
  }
}

// A limit, not malformed bytes: the reader must not try the bytes as something else.
TEST(Bson, NestingBeyondTheLimitIsALimitError) {
  // The limit itself is still allowed, and one document more is refused.
  EXPECT_NO_THROW(DecodeBson(Nested(kMaxSaveDepth)));
  EXPECT_THROW(DecodeBson(Nested(kMaxSaveDepth + 1)), SaveLimitError);
  EXPECT_THROW(DecodeBson(Nested(200000)), SaveLimitError);  // deep enough to exhaust the stack
}

}  // namespace
}  // namespace saves
