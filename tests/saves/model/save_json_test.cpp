/*
 * Checks how save_json turns a C++ struct into JSON and back, using a small struct that describes
 * its own members. Writing drops empty optionals and spells enum values as names. Reading is
 * lenient about nulls and unknown keys but throws SaveReadError, with the path to the value, when
 * a value has the wrong shape. Dates are read from two forms and written in one.
 */
#include "saves/model/save_json.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace saves {
namespace {

using save_json::Json;
using ::testing::HasSubstr;

enum class Gear { Low, High };
// The unnamed Gear parameter carries no value; its type alone picks this table for the enum.
constexpr std::array<engine::EnumName<Gear>, 2> EnumNames(Gear) { return {{{Gear::Low, "Low"}, {Gear::High, "High"}}}; }

struct Tuning {
  Gear Speed = Gear::Low;
  std::optional<std::int32_t> Boost;
  std::vector<std::int32_t> Laps;
  // Pairs each JSON key with a member pointer. The key is independent of the C++ name: Speed is
  // stored as "Gear".
  static constexpr auto JsonMembers() {
    return std::tuple{engine::Member("Gear", &Tuning::Speed), engine::Member("Boost", &Tuning::Boost),
                      engine::Member("Laps", &Tuning::Laps)};
  }
};

TEST(SaveJsonTest, NullsAreLeftOutAndEnumsGoByName) {
  // An empty list is still written as [], unlike an empty optional, whose key disappears.
  EXPECT_EQ(save_json::Write(Tuning{Gear::High, std::nullopt, {}}), Json::parse(R"({"Gear":"High","Laps":[]})"));
  EXPECT_EQ(save_json::Write(Tuning{Gear::Low, 3, {1}}), Json::parse(R"({"Gear":"Low","Boost":3,"Laps":[1]})"));
}

TEST(SaveJsonTest, ReadsNamesNullsAndTypedLists) {
  // Boost starts at 7 so that a null that is skipped can be told from one that resets the value.
  Tuning read{Gear::Low, 7, {}};
  // The list arrives wrapped in an object, with its elements under "$values". "$type" and
  // "Unknown" match no member and are passed over.
  save_json::Read(Json::parse(R"({"$type":"Tuning, Game","Gear":"High","Boost":null,
                                  "Laps":{"$type":"List","$values":[4,5]},"Unknown":1})"),
                  read);
  EXPECT_EQ(read.Speed, Gear::High);
  EXPECT_EQ(read.Boost, 7) << "null keeps the default";
  EXPECT_EQ(read.Laps, (std::vector<std::int32_t>{4, 5}));
}

TEST(SaveJsonTest, ValuesOfTheWrongShapeSayWhere) {
  // The path counts list elements from zero, so "two" is at Laps[1]; an error at the root has no
  // path. 4294967296 is 2 to the power 32, too large for 32 bits even unsigned.
  const struct {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"Gear":"Reverse"})", "Gear: \"Reverse\" is not a name of the enumeration"},
      {R"({"Gear":1})", "Gear: expected string, found number 1"},
      {R"({"Laps":[1,"two"]})", "Laps[1]: expected integer, found string \"two\""},
      {R"({"Boost":4294967296})", "Boost: 4294967296 does not fit a 32-bit integer"},
      {R"([])", "expected object, found array"},
  };
  for (const auto& c : cases) {
    Tuning read;
    try {
      save_json::Read(Json::parse(c.json), read);
      ADD_FAILURE() << c.json << " was read";
    } catch (const SaveReadError& error) {
      EXPECT_EQ(std::string(error.what()), c.message) << c.json;
    }
  }
}

TEST(SaveJsonTest, DateTimesReadFromIsoTextAndTheDateForm) {
  const SaveTime expected{std::chrono::milliseconds(1796119200000)};  // 2026-12-01T10:00:00Z
  const struct {
    const char* json;
    SaveTime time;
  } cases[] = {
      {R"("2026-12-01T10:00:00Z")", expected},
      {R"("2026-12-01T10:00:00.250Z")", expected + std::chrono::milliseconds(250)},
      {R"({"$date":1796119200000})", expected},
  };
  for (const auto& c : cases) {
    SaveTime read{};
    save_json::Read(Json::parse(c.json), read);
    EXPECT_EQ(read, c.time) << c.json;
  }
  // Writing uses the $date form whichever form was read.
  EXPECT_EQ(save_json::Write(expected), Json::parse(R"({"$date":1796119200000})"));
  // Unparsable text, a $date that is not a number, and a bare number outside a $date object are
  // all rejected.
  for (const char* bad : {R"("yesterday")", R"({"$date":"now"})", "17"}) {
    SaveTime read{};
    EXPECT_THROW(save_json::Read(Json::parse(bad), read), SaveReadError) << bad;
  }
}

}  // namespace
}  // namespace saves
