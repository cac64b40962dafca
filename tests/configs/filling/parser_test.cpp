/*
 * Parses JSON texts into C++ values with Parser::ParseJson and checks the values or the exact
 * error text. The records in paddock list their readable members in JsonMembers(), and EnumNames()
 * gives the names of the enumeration. The fixture registers the subclasses that "$type" may name;
 * Parse<T> then passes a text with the description of T and unwraps the result, while ErrorOf<T>
 * runs Parse<T> and returns the message of a ConfigValueError. Both use the key "track", which is
 * why each expected error begins with it.
 */
#include <any>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "configs/filling/config_json_text.h"
#include "configs/filling/json_reading.h"
#include "configs/filling/parser.h"

// Named, not anonymous, so that "$type" can name these records.
namespace paddock {

enum class Surface { Asphalt, Gravel, Ice };
// The parameter's value is never used; its type alone picks this overload. The row count is part
// of the return type, so a new enumerator needs a row and a larger count.
constexpr std::array<engine::EnumName<Surface>, 3> EnumNames(Surface) {
  return {{{Surface::Asphalt, "Asphalt"}, {Surface::Gravel, "Gravel"}, {Surface::Ice, "Ice"}}};
}

struct Track {
  // Name, Laps, Grip and Sponsors start at values other than empty, zero or none, so a test can
  // tell an untouched member from one that was reset.
  std::string Name = "unnamed";
  int Laps = 3;
  float Grip = 1;
  Surface Ground = Surface::Asphalt;
  std::vector<std::string> Sponsors{"house"};

  static constexpr auto JsonMembers() {
    return std::tuple{engine::Member("Name", &Track::Name), engine::Member("Laps", &Track::Laps),
                      engine::Member("Grip", &Track::Grip), engine::Member("Ground", &Track::Ground),
                      engine::Member("Sponsors", &Track::Sponsors)};
  }
};

struct Vehicle {
  // Makes the class polymorphic, so that typeid and dynamic_cast in the tests see the class really
  // created behind a Vehicle pointer.
  virtual ~Vehicle() = default;
  int Wheels = 4;
  static constexpr auto JsonMembers() { return std::tuple{engine::Member("Wheels", &Vehicle::Wheels)}; }
};

struct Bike : Vehicle {
  bool Bell = false;
  // This static function hides Vehicle's and does not extend it. Without joining in the base's
  // list, Wheels would be an unknown member of a Bike.
  static constexpr auto JsonMembers() {
    return std::tuple_cat(Vehicle::JsonMembers(), std::tuple{engine::Member("Bell", &Bike::Bell)});
  }
};

// A registered subclass of Vehicle's sibling, never of Vehicle.
struct Boat {
  virtual ~Boat() = default;
  int Sails = 1;
  static constexpr auto JsonMembers() { return std::tuple{engine::Member("Sails", &Boat::Sails)}; }
};
struct Yacht : Boat {
  static constexpr auto JsonMembers() { return Boat::JsonMembers(); }
};

}  // namespace paddock

namespace configs {
namespace {

using paddock::Bike;
using paddock::Surface;
using paddock::Track;
using paddock::Vehicle;
using ::testing::HasSubstr;

class ParserTest : public ::testing::Test {
 protected:
  // Runs before each test, so the same pairs may be registered many times in one process. Yacht is
  // registered under Boat only, which makes it a known class that is still wrong for a Vehicle.
  ParserTest() {
    RegisterJsonSubtype<Vehicle, Bike>();
    RegisterJsonSubtype<paddock::Boat, paddock::Yacht>();
  }

  // any_cast needs the exact type and throws std::bad_any_cast otherwise, so each call also checks
  // the type the parser produced: a shared_ptr<Bike> would not pass for a shared_ptr<Vehicle>.
  template <class T>
  T Parse(std::string_view text) const {
    return std::any_cast<T>(parser.ParseJson("track", text, ConfigValueTypeOf<T>()));
  }
  // The error's text, or "" when the text parses.
  template <class T>
  std::string ErrorOf(std::string_view text) const {
    // Only ConfigValueError is turned into text. An exception of another type goes through and
    // fails the test.
    try {
      Parse<T>(text);
    } catch (const ConfigValueError& error) {
      return error.what();
    }
    return "";
  }

  Parser parser;
};

TEST_F(ParserTest, MembersMatchWithoutRegardToCaseAndAbsentOnesKeepTheirDefaults) {
  const Track track = Parse<Track>(R"({"name": "Dune Loop", "LAPS": 5, "gRiP": 0.75})");
  EXPECT_EQ(track.Name, "Dune Loop");
  EXPECT_EQ(track.Laps, 5);
  EXPECT_FLOAT_EQ(track.Grip, 0.75f);
  EXPECT_EQ(track.Ground, Surface::Asphalt);
  EXPECT_EQ(track.Sponsors, std::vector<std::string>{"house"});
}

TEST_F(ParserTest, UnknownMembersAreIgnoredAndAMemberWrittenTwiceTakesTheLaterValue) {
  const Track track = Parse<Track>(R"({"Laps": 2, "Weather": "rain", "laps": 7})");
  // "Laps" and "laps" are two members of the JSON object but one field of Track. They are applied
  // in turn, so 7 replaces 2.
  EXPECT_EQ(track.Laps, 7);
}

// A member given twice keeps the place of its first: its later spelling wins over one between.
TEST_F(ParserTest, AMemberGivenTwiceKeepsItsFirstPlaceAndTakesItsLastValue) {
  // The third member has the first one's exact spelling, so it overwrites that value in place: the
  // object becomes Laps 7, laps 5. Applied in that order, the field ends at 5 and not at 7. Map
  // keys that match exactly follow the same rule, so coins is 3.
  EXPECT_EQ(Parse<Track>(R"({"Laps": 2, "laps": 5, "Laps": 7})").Laps, 5);
  const auto counts = Parse<std::map<std::string, int>>(R"({"coins": 1, "gems": 2, "coins": 3})");
  EXPECT_EQ(counts, (std::map<std::string, int>{{"coins", 3}, {"gems", 2}}));
}

TEST_F(ParserTest, AValueNestingDeeperThanTheLimitIsRefusedHoweverDeep) {
  using Nested = std::vector<std::vector<std::vector<int>>>;
  EXPECT_EQ(ErrorOf<Nested>("[[[1]]]"), "");
  // The message puts the limit at 32, so the first depth is 33, just past it. A million levels
  // would exhaust the stack if the parser recursed before checking. Nested has only three levels,
  // so the depth error must also come before a type mismatch is reported.
  for (const std::size_t depth : {kMaxConfigJsonDepth + 1, std::size_t{1'000'000}}) {
    SCOPED_TRACE(depth);
    EXPECT_EQ(ErrorOf<Nested>(std::string(depth, '[') + std::string(depth, ']')),
              "Config \"track\" is not JSON: it nests deeper than 32 levels");
  }
}

TEST_F(ParserTest, ANullMemberKeepsTheDefault) {
  // Inside a record null means "leave as is", even for a string or a number. Grip comes after the
  // nulls and is still read.
  const Track track = Parse<Track>(R"({"Name": null, "Laps": null, "Sponsors": null, "Grip": 2})");
  EXPECT_EQ(track.Name, "unnamed");
  EXPECT_EQ(track.Laps, 3);
  EXPECT_EQ(track.Sponsors, std::vector<std::string>{"house"});
  EXPECT_FLOAT_EQ(track.Grip, 2.0f);
}

TEST_F(ParserTest, NullAsTheWholeValueIsAnAbsentValue) {
  EXPECT_EQ(Parse<std::shared_ptr<Track>>("null"), nullptr);
  EXPECT_EQ(Parse<std::optional<int>>(" null "), std::nullopt);
  EXPECT_TRUE(Parse<std::vector<std::string>>("null").empty());
  EXPECT_TRUE((Parse<std::map<std::string, int>>("null").empty()));
  // A null element is kept as a null pointer and not dropped, so the record after it stays at
  // index 1.
  const auto tracks = Parse<std::vector<std::shared_ptr<Track>>>(R"([null, {"Laps": 1}])");
  ASSERT_EQ(tracks.size(), 2u);
  EXPECT_EQ(tracks[0], nullptr);
  EXPECT_EQ(tracks[1]->Laps, 1);
}

TEST_F(ParserTest, EnumerationsAreReadByTheirNames) {
  EXPECT_EQ(Parse<Track>(R"({"Ground": "Gravel"})").Ground, Surface::Gravel);
  EXPECT_EQ(Parse<Track>(R"({"Ground": "ice"})").Ground, Surface::Ice);
  EXPECT_EQ(ErrorOf<Track>(R"({"Ground": "Mud"})"),
            R"(Config "track": Ground: "Mud" is not a name of paddock::Surface)");
  // Gravel has the value 1, but numbers are refused: only names are accepted, in either letter
  // case.
  EXPECT_EQ(ErrorOf<Track>(R"({"Ground": 1})"), R"(Config "track": Ground: expected string, found number 1)");
}

TEST_F(ParserTest, TypeNamesTheDeclaredClassOrARegisteredSubclass) {
  const auto vehicle = Parse<std::shared_ptr<Vehicle>>(R"({"$type": "paddock::Vehicle", "Wheels": 3})");
  ASSERT_NE(vehicle, nullptr);
  // typeid looks at the object behind the reference, so this shows that the base class itself was
  // made.
  EXPECT_EQ(typeid(*vehicle), typeid(Vehicle));
  EXPECT_EQ(vehicle->Wheels, 3);

  // "$type" stands last here, so the class has to be settled from the whole object before its
  // members are applied; otherwise Bell would be ignored as unknown to Vehicle.
  const auto bike = Parse<std::shared_ptr<Vehicle>>(R"({"Wheels": 2, "Bell": true, "$type": "paddock::Bike"})");
  const auto* asBike = dynamic_cast<const Bike*>(bike.get());
  ASSERT_NE(asBike, nullptr);
  EXPECT_EQ(asBike->Wheels, 2);
  EXPECT_TRUE(asBike->Bell);

  EXPECT_EQ(Parse<Track>(R"({"$type": "paddock::Track", "Laps": 9})").Laps, 9);
}

TEST_F(ParserTest, TypeNamingAnyOtherClassIsAnError) {
  struct Case {
    const char* text;
    const char* error;
  };
  // A class registered under another base, a name nobody registered and a value that is not a
  // string. The first two get the same message.
  const Case cases[] = {
      {R"({"$type": "paddock::Yacht"})",
       R"(Config "track": $type: "paddock::Yacht" is not paddock::Vehicle or a registered subclass of it)"},
      {R"({"$type": "paddock::Hovercraft"})",
       R"(Config "track": $type: "paddock::Hovercraft" is not paddock::Vehicle or a registered subclass of it)"},
      {R"({"$type": 7})", R"(Config "track": $type: expected string, found number 7)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ErrorOf<std::shared_ptr<Vehicle>>(c.text), c.error);
  }
  // A record held by value cannot become a subclass.
  EXPECT_EQ(ErrorOf<Vehicle>(R"({"$type": "paddock::Bike"})"),
            R"(Config "track": $type: "paddock::Bike" is not paddock::Vehicle)");
}

TEST_F(ParserTest, TextThatIsNotJsonNamesTheKeyAndThePosition) {
  // Positions count from 1 and "\r\n" is one line break, so Grip, after two spaces on the third
  // line, is at column 3. What follows the position is left unchecked.
  const std::string error = ErrorOf<Track>("{\r\n  \"Laps\": 3,\r\n  Grip: 1\r\n}");
  EXPECT_THAT(error, HasSubstr("Config \"track\" is not JSON: line 3, column 3: "));
  EXPECT_THAT(ErrorOf<Track>(""), HasSubstr("Config \"track\" is not JSON: line 1, column 1: "));
}

TEST_F(ParserTest, AValueOfTheWrongKindNamesWhereItIs) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The path in a message joins member names and zero-based indexes, so Sponsors[1] is the second
  // sponsor; a wrong outermost value has no path. 3000000000 is a valid JSON integer but exceeds
  // 2147483647, so it gets a range error and not a kind error.
  const Case cases[] = {
      {R"({"Laps": "three"})", R"(Config "track": Laps: expected integer, found string "three")"},
      {R"({"Laps": 2.5})", R"(Config "track": Laps: expected integer, found number 2.5)"},
      {R"({"Laps": 3000000000})", R"(Config "track": Laps: 3000000000 does not fit a 32-bit integer)"},
      {R"({"Grip": true})", R"(Config "track": Grip: expected number, found boolean true)"},
      {R"({"Sponsors": ["ok", 5]})", R"(Config "track": Sponsors[1]: expected string, found number 5)"},
      {R"({"Sponsors": {}})", R"(Config "track": Sponsors: expected array, found object)"},
      {R"([1])", R"(Config "track": expected object, found array)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ErrorOf<Track>(c.text), c.error);
  }
  EXPECT_EQ(ErrorOf<std::vector<std::shared_ptr<Track>>>(R"([{}, {"Name": 1}])"),
            R"(Config "track": [1].Name: expected string, found number 1)");
  // A null map entry is an error, unlike a null member of a record: the entry has no default to
  // keep, and an int cannot be absent.
  EXPECT_EQ((ErrorOf<std::map<std::string, int>>(R"({"coins": 10, "gems": null})")),
            R"(Config "track": gems: expected integer, found null)");
}

}  // namespace
}  // namespace configs
