/*
 * Fills a Garage from two in-memory config providers and checks that the secondary one is used for
 * a property when the primary one fails. MakeConfigTypeFiller goes through the class's described
 * properties, and a failure of one source is logged before the next is tried. If both fail, the
 * property keeps its old value and an exception is logged. Single-key and multi-key properties are
 * both covered, the latter joining arrays from several keys.
 */
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "configs/filling/config_application.h"
#include "configs/filling/config_property.h"
#include "configs/filling/parser.h"
#include "configs/filling/property_fill_error.h"
#include "engine/log/capture.h"
#include "memory_config_provider.h"

namespace configs {
namespace {

using Texts = std::vector<std::string>;
using ::testing::ElementsAreArray;
using ::testing::Matcher;
using ::testing::StartsWith;

// Has no config key of its own: cars are parsed as elements of the arrays found under the car_
// keys.
struct Car {
  std::string Name;
  static constexpr auto JsonMembers() { return std::tuple{engine::Member("Name", &Car::Name)}; }
};

struct Garage {
  // No config text below holds 42, so finding it after a fill shows that nothing was assigned.
  int Laps = 42;
  std::vector<std::shared_ptr<Car>> Cars;

  static const ConfigClass& Descriptors() {
    // Built once, on the first call, and returned by reference from then on. Laps must stay first,
    // because a test below picks it as properties()[0].
    static const auto described = ConfigClass::Of<Garage>({
        ConfigJsonProperty("Laps", &Garage::Laps, {.Key = "laps"}),
        ConfigJsonProperty("Cars", &Garage::Cars, {.Key = "car_", .IsMultiConfig = true}),
    });
    return described;
  }
};

Texts CarNames(const Garage& garage) {
  Texts names;
  for (const auto& car : garage.Cars) names.push_back(car->Name);
  return names;
}

// Matches beginnings alone, so the tests do not depend on how the JSON parser words the rest of
// its message.
std::vector<Matcher<const std::string&>> Beginnings(const Texts& beginnings) {
  std::vector<Matcher<const std::string&>> matchers;
  for (const auto& beginning : beginnings) matchers.push_back(StartsWith(beginning));
  return matchers;
}

// The cause follows on the line after this heading, so the tests append the expected detail
// directly to it.
const std::string kPrimaryFailed = "Exception while applying primary config values for key laps, mc: False:\r\n";
const std::string kSecondaryFailed =
    "Exception while applying secondary (!!!) config values for key laps, mc: False:\r\n";

TEST(BackedUpFillTest, ThePrimaryValueFirstAndTheSecondaryWhenThePrimaryFails) {
  struct Case {
    const char* name;
    ConfigPairs remote;
    ConfigPairs local;
    int laps;  // 42: unassigned
    Texts errorBeginnings;
    Texts exceptions;
  };
  // In "5," the number ends at column 1 and the stray comma is the fault at column 2; in "{" the
  // text ends where column 2 would begin. No case supplies a car_ key and no error is expected for
  // it, so a multi-key property that matches nothing is not a failure. The closing exception
  // differs between a key missing from both sources and text that neither can parse.
  const Case cases[] = {
      {"both have it", {{"laps", "5"}}, {{"laps", "7"}}, 5, {}, {}},
      {"only the local values have it", {}, {{"LAPS", "7"}}, 7, {kPrimaryFailed + "Config of laps wasn't found"}, {}},
      {"the remote text is not JSON",
       {{"laps", "5,"}},
       {{"laps", "7"}},
       7,
       {kPrimaryFailed + "Config \"laps\" is not JSON: line 1, column 2: "},
       {}},
      {"the remote value is of the wrong kind",
       {{"laps", "\"five\""}},
       {{"laps", "7"}},
       7,
       {kPrimaryFailed + "Config \"laps\": expected integer, found string \"five\""},
       {}},
      {"missing everywhere",
       {},
       {},
       42,
       {kPrimaryFailed + "Config of laps wasn't found", kSecondaryFailed + "Config of laps wasn't found"},
       {"No such key in ConfigFetcher: laps. The property will be unassigned."}},
      {"not JSON in either",
       {{"laps", "5,"}},
       {{"laps", "{"}},
       42,
       {kPrimaryFailed + "Config \"laps\" is not JSON: line 1, column 2: ",
        kSecondaryFailed + "Config \"laps\" is not JSON: line 1, column 2: "},
       {"Failed to fill property with key \"laps\". The property will be unassigned."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ScopedLogCapture log;
    testing::MemoryConfigProvider remote(c.remote), local(c.local);
    const auto garage = std::make_shared<Garage>();
    // The argument order decides the roles: the first provider is primary, the second is the
    // fallback.
    MakeConfigTypeFiller(remote, local)->Fill(Configurable::Of(garage));

    EXPECT_EQ(garage->Laps, c.laps);
    // The matchers are compared in order, so the primary's failure has to be logged before the
    // secondary's.
    EXPECT_THAT(log->Texts(engine::LogLevel::Error), ElementsAreArray(Beginnings(c.errorBeginnings)));
    // Compared in full, unlike the errors, because these texts contain no parser wording.
    EXPECT_EQ(log->Texts(engine::LogLevel::Exception), c.exceptions);
  }
}

// Calls the property filler directly, because the type filler logs the failure instead of letting
// it out. With nothing in the primary and an array in the secondary, the error kept is the
// secondary's, the last one tried.
TEST(BackedUpFillTest, AnUnfilledPropertyKeepsTheErrorThatStoppedIt) {
  engine::ScopedLogCapture log;
  testing::MemoryConfigProvider remote, local(ConfigPairs{{"laps", "[]"}});
  // The applier holds plain pointers, so both providers must outlive the factory.
  const ConfigPropertyFillerFactory factory(BackedUpConfigApplier{.Primary = &remote, .Secondary = &local},
                                            std::make_unique<Parser>());
  const auto garage = Configurable::Of(std::make_shared<Garage>());
  const auto& laps = garage.configClass().properties()[0];
  try {
    factory.CreateFillerFor(laps)->Fill(garage, laps, "laps", false);
    // Records a failure without leaving the test, so the second attempt still runs.
    ADD_FAILURE() << "filled laps from an array";
  } catch (const PropertyFillError& error) {
    EXPECT_EQ(error.innerMessage(), "Config \"laps\": expected integer, found array");
  }
  try {
    // The key passed in is the one looked up, not the laps in the property's own description.
    factory.CreateFillerFor(laps)->Fill(garage, laps, "wheel", false);
    ADD_FAILURE() << "filled from a key nobody has";
  } catch (const PropertyFillError& error) {
    EXPECT_EQ(error.innerMessage(), "Config of wheel wasn't found");
  }
}

// car_b gives Birch and Cedar, laps is passed over, and Car_A matches despite its capitals and
// adds Ash. The keys keep the provider's order instead of being sorted. Larch stays out because
// the primary succeeded, and the two sources are not merged.
TEST(BackedUpFillTest, AMultiKeyPropertyJoinsTheElementsOfEveryKeyItBegins) {
  engine::ScopedLogCapture log;
  testing::MemoryConfigProvider remote({{"car_b", R"([{"Name": "Birch"}, {"Name": "Cedar"}])"},
                                        {"laps", "3"},
                                        {"Car_A", R"( [{"Name": "Ash"}] )"}});
  testing::MemoryConfigProvider local(ConfigPairs{{"car_local", R"([{"Name": "Larch"}])"}});
  const auto garage = std::make_shared<Garage>();
  MakeConfigTypeFiller(remote, local)->Fill(Configurable::Of(garage));
  EXPECT_EQ(CarNames(*garage), (Texts{"Birch", "Cedar", "Ash"}));
  EXPECT_TRUE(log->Texts(engine::LogLevel::Error).empty());
}

TEST(BackedUpFillTest, AMultiKeyValueThatIsNotJsonFallsBackOnTheSecondary) {
  engine::ScopedLogCapture log;
  // The remote laps is valid so that the error log holds nothing but the failure of the car_
  // property.
  testing::MemoryConfigProvider remote({{"car_a", R"([{"Name": ])"}, {"laps", "3"}});
  testing::MemoryConfigProvider local(ConfigPairs{{"car_local", R"([{"Name": "Larch"}])"}});
  const auto garage = std::make_shared<Garage>();
  MakeConfigTypeFiller(remote, local)->Fill(Configurable::Of(garage));
  EXPECT_EQ(CarNames(*garage), Texts{"Larch"});
  EXPECT_THAT(log->Texts(engine::LogLevel::Error),
              ElementsAreArray(Beginnings({"Exception while applying primary config values for key car_, mc: True:\r\n"
                                           "Config \"car_\" is not JSON: "})));
}

}  // namespace
}  // namespace configs
