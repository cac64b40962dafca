#include "saves/format/json_text_decoder.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "saves/format/bson.h"
#include "saves/format/save_limits.h"

namespace saves {
namespace {

using Json = nlohmann::ordered_json;
using Members = std::vector<std::pair<std::string, Json>>;

// The two ways a save document is read, each from members written as they stand, repeats kept.
struct Decoder {
  const char* name;
  std::function<Json(const Members&)> read;
};

Json ReadAsBson(const Members& members) {
  std::vector<std::uint8_t> bytes(4, 0);
  for (const auto& [name, value] : members) {
    const auto one = EncodeBson(Json{{name, value}});
    bytes.insert(bytes.end(), one.begin() + 4, one.end() - 1);  // the element, without its document
  }
  bytes.push_back(0);
  for (int i = 0; i < 4; ++i) bytes[i] = std::uint8_t(bytes.size() >> (8 * i));
  return DecodeBson(bytes);
}

Json ReadAsText(const Members& members) {
  std::string text = "{";
  for (const auto& [name, value] : members) text += (text.size() > 1 ? "," : "") + Json(name).dump() + ":" + value.dump();
  return DecodeJsonText(text + "}");
}

const Decoder kDecoders[] = {{"BSON", ReadAsBson}, {"text", ReadAsText}};

// Few members are found by a scan, many through an index: both keep the first place of a repeated
// name and its last value, as the tree would if each member were assigned in turn.
TEST(SaveDecoders, ARepeatedNameKeepsItsFirstPlaceAndItsLastValue) {
  for (const std::size_t count : {3u, 40u, 1000u}) {
    Members members;
    for (std::size_t i = 0; i < count; ++i) members.emplace_back("m" + std::to_string(i), Json(i));
    members.emplace_back("m1", "last");
    members.emplace_back("m0", "again");
    members.emplace_back("m" + std::to_string(count - 1), "end");
    Json expected = Json::object();
    for (const auto& [name, value] : members) expected[name] = value;
    for (const Decoder& decoder : kDecoders) {
      const Json read = decoder.read(members);
      EXPECT_EQ(read, expected) << decoder.name << ", " << count;
      EXPECT_EQ(read.begin().key(), "m0") << decoder.name;
    }
  }
}

// {"a": ... {"a": null} ...}: `depth` objects inside the top one.
Members Nested(int depth) {
  Json tree = nullptr;
  for (int i = 0; i < depth; ++i) tree = Json{{"a", std::move(tree)}};
  return {{"a", std::move(tree)}};
}

// `count` values in all: a member holding count - 1 elements.
Members Values(std::size_t count) { return {{"many", Json(std::vector<int>(count - 1, 0))}}; }

TEST(SaveDecoders, TheLimitsOnNestingAndValuesHoldForBoth) {
  for (const Decoder& decoder : kDecoders) {
    EXPECT_NO_THROW(decoder.read(Nested(kMaxSaveDepth))) << decoder.name;
    EXPECT_THROW(decoder.read(Nested(kMaxSaveDepth + 1)), SaveLimitError) << decoder.name;
    EXPECT_NO_THROW(decoder.read(Values(kMaxSaveValues))) << decoder.name;
    EXPECT_THROW(decoder.read(Values(kMaxSaveValues + 1)), SaveLimitError) << decoder.name;
  }
}

TEST(SaveDecoders, TextThatIsNotJsonSaysWhereWithoutQuotingIt) {
  const std::string garbage = "{\"a\": \xff\xfe garbage that goes on}";
  try {
    DecodeJsonText(garbage);
    ADD_FAILURE() << "read";
  } catch (const SaveLimitError&) {
    ADD_FAILURE() << "not a limit";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "[json.exception.parse_error.101] parse error at line 1, column 7: "
                               "syntax error while parsing value - invalid literal");
  }
}

}  // namespace
}  // namespace saves
