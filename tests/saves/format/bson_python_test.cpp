// Our BSON against an independent implementation: Debian's python3-bson.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "saves/format/bson.h"

namespace saves {
namespace {

using Json = nlohmann::ordered_json;

// The Debian package installs for the system interpreter, not for one earlier on PATH.
constexpr const char* kPython = "/usr/bin/python3";

// "decode FILE" prints the document as JSON with every value tagged by its BSON type, as
// [type, value]; "encode FILE" writes a document with every type.
constexpr const char* kScript = R"(
import datetime, json, sys
import bson
from bson.codec_options import CodecOptions
from bson.int64 import Int64

UTC = datetime.timezone.utc
EPOCH = datetime.datetime(1970, 1, 1, tzinfo=UTC)

def typed(v):
    if isinstance(v, bool): return ["bool", v]
    if isinstance(v, Int64): return ["int64", int(v)]
    if isinstance(v, int): return ["int32", v]
    if isinstance(v, float): return ["double", v]
    if isinstance(v, str): return ["string", v]
    if v is None: return ["null", None]
    if isinstance(v, datetime.datetime): return ["date", (v - EPOCH) // datetime.timedelta(milliseconds=1)]
    if isinstance(v, dict): return ["document", [[k, typed(x)] for k, x in v.items()]]
    if isinstance(v, list): return ["array", [typed(x) for x in v]]
    raise TypeError(type(v))

mode, path = sys.argv[1], sys.argv[2]
if mode == "decode":
    with open(path, "rb") as f:
        documents = bson.decode_all(f.read(), CodecOptions(tz_aware=True, tzinfo=UTC))
    assert len(documents) == 1
    print(json.dumps(typed(documents[0])))
else:
    document = {
        "text": "V\u00f6rpel \u2713", "level": 7, "wide": Int64(7), "big": 2 ** 40, "ratio": 0.25,
        "on": True, "off": False, "none": None,
        "saved": datetime.datetime(2026, 12, 1, 10, 0, 0, 250000, tzinfo=UTC),
        "header": {"saveDate": datetime.datetime(2026, 12, 1, 10, tzinfo=UTC), "serializationVersion": 8},
        "list": [1, "two", [3.5], {"k": None}, EPOCH], "empty doc": {}, "empty list": [],
    }
    with open(path, "wb") as f:
        f.write(bson.encode(document))
)";

// Gives each test a folder with the Python script in it, through which the test and the
// interpreter exchange BSON files. The folder goes with everything in it when the test ends.
class BsonPython : public testing::Test {
 protected:
  void SetUp() override {
    const std::string check = std::string(kPython) + " -c 'import bson' 2>/dev/null";
    // The import fails if either the interpreter or the module is absent, and a fatal failure in
    // SetUp keeps the test body from running.
    ASSERT_EQ(std::system(check.c_str()), 0)
        << "python3-bson is missing: install it with `sudo apt-get install python3-bson` "
           "(or `scripts/dev deps`)";
    // The process id and the test's name keep runs at the same time from writing into each other's
    // folder.
    folder = std::filesystem::temp_directory_path() /
             ("vq-bson-python-" + std::to_string(::getpid()) + "-" +
              testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder);
    // The temporary stream closes at the end of the statement, so the script is completely written
    // before Python is started on it.
    std::ofstream(folder / "bson_types.py") << kScript;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // The paths are quoted for the shell, so a blank in the temporary folder's name does not split
  // an argument. The mode is passed bare and must be a single plain word.
  std::string Command(const char* mode, const std::filesystem::path& file) const {
    return std::string(kPython) + " '" + (folder / "bson_types.py").string() + "' " + mode + " '" + file.string() + "'";
  }

  std::filesystem::path folder;
};

// Encodes here, decodes in Python, and compares the typed listing it prints.
TEST_F(BsonPython, ReadsOurEncodingWithEveryMemberAndType) {
  // The integers stand on both sides of the 32-bit edges: 2147483647 must be written as int32 and
  // 2147483648 as int64, likewise for the negative pair.
  const Json document = Json::parse(R"({
    "text": "Vörpel ✓", "level": 7, "i32 max": 2147483647, "i32 min": -2147483648,
    "past i32": 2147483648, "below i32": -2147483649, "ratio": 0.25, "on": true, "off": false,
    "none": null, "saved": {"$date": 1796119200250},
    "header": {"saveDate": {"$date": 1796119200000}, "serializationVersion": 8},
    "list": [1, "two", [3.5], {"k": null}, {"$date": 0}], "empty doc": {}, "empty list": []})");
  // Documents are listed as arrays of [name, value] pairs, so the comparison also covers the order
  // of members. The type tags tell an int32 from an int64 of the same value, which plain JSON
  // would hide.
  const Json expected = Json::parse(R"(["document", [
    ["text", ["string", "Vörpel ✓"]], ["level", ["int32", 7]], ["i32 max", ["int32", 2147483647]],
    ["i32 min", ["int32", -2147483648]], ["past i32", ["int64", 2147483648]],
    ["below i32", ["int64", -2147483649]], ["ratio", ["double", 0.25]], ["on", ["bool", true]],
    ["off", ["bool", false]], ["none", ["null", null]], ["saved", ["date", 1796119200250]],
    ["header", ["document", [["saveDate", ["date", 1796119200000]], ["serializationVersion", ["int32", 8]]]]],
    ["list", ["array", [["int32", 1], ["string", "two"], ["array", [["double", 3.5]]],
                        ["document", [["k", ["null", null]]]], ["date", 0]]]],
    ["empty doc", ["document", []]], ["empty list", ["array", []]]]])");

  const auto file = folder / "ours.bson";
  const auto bytes = EncodeBson(document);
  // Writing through a temporary closes and flushes the file before the decoder opens it.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

  std::FILE* pipe = ::popen(Command("decode", file).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  // Reads until the output ends, before pclose waits for the child; a child still writing to a
  // full pipe could otherwise not finish.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  // The script ends with a nonzero status on a type it does not know or on more than one document,
  // so zero means it accepted all of the bytes.
  ASSERT_EQ(::pclose(pipe), 0) << output;
  EXPECT_EQ(Json::parse(output), expected);
}

// The opposite direction: Python encodes and DecodeBson reads. Integer width is not kept in the
// tree, so the value written as Int64(7) is expected as a plain 7.
TEST_F(BsonPython, WeReadItsEncodingWithEveryMemberAndType) {
  const auto file = folder / "theirs.bson";
  ASSERT_EQ(std::system(Command("encode", file).c_str()), 0);
  std::ifstream in(file, std::ios::binary);
  // Stream buffer iterators take the bytes as they are; formatted reading would skip those that
  // look like white space.
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};

  // Dates come back as {"$date": milliseconds since 1970}, so the script's EPOCH is 0 here and its
  // 2 ** 40 is 1099511627776.
  const Json expected = Json::parse(R"({
    "text": "Vörpel ✓", "level": 7, "wide": 7, "big": 1099511627776, "ratio": 0.25, "on": true,
    "off": false, "none": null, "saved": {"$date": 1796119200250},
    "header": {"saveDate": {"$date": 1796119200000}, "serializationVersion": 8},
    "list": [1, "two", [3.5], {"k": null}, {"$date": 0}], "empty doc": {}, "empty list": []})");
  const Json decoded = DecodeBson(bytes);
  EXPECT_EQ(decoded, expected);
  // The JSON library compares integers and floating numbers by value, so the kind of number is
  // checked separately.
  EXPECT_TRUE(decoded["ratio"].is_number_float());
}

}  // namespace
}  // namespace saves
