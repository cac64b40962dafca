/*
 * Fills small test objects from in-memory config tables through the filler that
 * MakeConfigTypeFiller returns, then checks the fields, the post-processors that ran and what was
 * logged or thrown. Each object describes its properties in a static Descriptors(), and some add a
 * PostProcess() hook or a ConfigProblem() check. The noting post-processor writes to one list
 * shared by the whole process, so the fixture empties it before each test. The filler reads its
 * first provider and falls back on the second; the RequiredConfigTest cases show when that
 * happens, and that a failure on both sides throws RequiredConfigError.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "configs/filling/config_application.h"
#include "configs/filling/config_property.h"
#include "configs/filling/property_fill_error.h"
#include "engine/log/capture.h"
#include "memory_config_provider.h"

namespace configs {
namespace {

using Names = std::vector<std::string>;

// Notes the name of each property it runs on.
struct NotingPostProcessor : IConfigPostProcessor {
  // Process can only reach its arguments and its own object, and the tests never see that object,
  // so the names go into a static list. It is returned by reference so that the fixture can clear
  // it.
  static Names& Noted() {
    static Names noted;
    return noted;
  }
  void Process(const Configurable&, const ConfigPropertyInfo& property) override { Noted().push_back(property.name()); }
};

// Puts the property's name in the message, so the log shows which property's post-processor threw.
struct StallingPostProcessor : IConfigPostProcessor {
  void Process(const Configurable&, const ConfigPropertyInfo& property) override {
    throw std::runtime_error("stalled on " + property.name());
  }
};

// PostProcessorKind::Of compiles for this type although it has no IConfigPostProcessor base. The
// refusal comes at run time, when a post-processor of the kind is to be made.
struct NotAPostProcessor {};

constexpr auto kNoting = PostProcessorKind::Of<NotingPostProcessor>();

// Four properties whose post-processing order differs from their declaration order.
struct Podium : IPostProcessable {
  // All four read the key "place", whose text is "1", so a full fill leaves 1 in each.
  int Fourth = 0, First = 0, Third = 0, Second = 0;
  Names notedBeforeHook;

  // Copies the list as it stands when the hook runs. A property post-processed after the hook
  // would be missing from the copy.
  void PostProcess() override { notedBeforeHook = NotingPostProcessor::Noted(); }

  // First has priority 5 and Second 3, so they lead. Fourth and Third give no priority and tie,
  // and the tie is settled by their order here: First, Second, Fourth, Third.
  static const ConfigClass& Descriptors() {
    static const auto described = ConfigClass::Of<Podium>({
        ConfigJsonProperty("Fourth", &Podium::Fourth, {.Key = "place", .PostProcessor = kNoting}),
        ConfigJsonProperty("First", &Podium::First, {.Key = "place", .Priority = 5, .PostProcessor = kNoting}),
        ConfigJsonProperty("Third", &Podium::Third, {.Key = "place", .PostProcessor = kNoting}),
        ConfigJsonProperty("Second", &Podium::Second, {.Key = "place", .Priority = 3, .PostProcessor = kNoting}),
    });
    return described;
  }
};

// Properties that fail in every way a property can, between ones that do not.
struct PitBoard {
  int Laps = 0;
  // Starts at a value that no table holds and that is not int's zero, so a failed fill that still
  // wrote to the field would show.
  int Fuel = -1;
  std::string Driver;
  int Tyres = 0;

  // Laps works throughout. Fuel's text does not parse and its post-processor throws. Radio is
  // bound to no member, so there is nothing to fill, yet its post-processor still runs. Driver is
  // filled, but its post-processor kind is refused. Tyres gives no key and is read by its name.
  static const ConfigClass& Descriptors() {
    static const auto described = ConfigClass::Of<PitBoard>({
        ConfigJsonProperty("Laps", &PitBoard::Laps, {.Key = "laps", .PostProcessor = kNoting}),
        ConfigJsonProperty("Fuel", &PitBoard::Fuel,
                           {.Key = "fuel", .PostProcessor = PostProcessorKind::Of<StallingPostProcessor>()}),
        ConfigProperty("Radio", {.PostProcessor = kNoting}),
        ConfigJsonProperty("Driver", &PitBoard::Driver,
                           {.Key = "driver", .PostProcessor = PostProcessorKind::Of<NotAPostProcessor>()}),
        ConfigJsonProperty("Tyres", &PitBoard::Tyres, {.PostProcessor = kNoting}),
    });
    return described;
  }
};

// Its hook throws after Laps is filled. Laps gives no key, so it is asked for as "Laps" and finds
// "laps", because the provider ignores letter case.
struct StalledFlag : IPostProcessable {
  int Laps = 0;
  void PostProcess() override { throw std::runtime_error("flag stuck"); }
  static const ConfigClass& Descriptors() {
    static const auto described = ConfigClass::Of<StalledFlag>({ConfigJsonProperty("Laps", &StalledFlag::Laps)});
    return described;
  }
};

// One value the game can do without and one it cannot, both given as JSON null.
struct Grid {
  // Pointers let a null be told from a number. Only Laps is marked required, so the same JSON null
  // is accepted for Pole and refused for Laps.
  std::shared_ptr<int> Pole;
  std::shared_ptr<int> Laps;
  static const ConfigClass& Descriptors() {
    static const auto described = ConfigClass::Of<Grid>({
        ConfigJsonProperty("Pole", &Grid::Pole, {.Key = "pole"}),
        ConfigJsonProperty("Laps", &Grid::Laps, {.Key = "grid_laps", .IsRequired = true}),
    });
    return described;
  }
};

// Values that are each usable but must agree.
struct Relay {
  std::shared_ptr<int> Legs;
  int Runners = 0;
  // Legs is tested before it is dereferenced, so a null Legs is not reported as a mismatch here.
  // With 4 legs and 3 runners the text is "legs and runners differ", which the filler puts into
  // its own message.
  std::string ConfigProblem() const { return Legs && *Legs != Runners ? "legs and runners differ" : ""; }
  static const ConfigClass& Descriptors() {
    static const auto described = ConfigClass::Of<Relay>({
        ConfigJsonProperty("Legs", &Relay::Legs, {.Key = "legs", .IsRequired = true}),
        ConfigJsonProperty("Runners", &Relay::Runners, {.Key = "runners"}),
    });
    return described;
  }
};

class ConfigTypeFillerTest : public ::testing::Test {
 protected:
  // Without this, names noted by an earlier test in the same process would turn up in the next
  // one's expectations.
  ConfigTypeFillerTest() { NotingPostProcessor::Noted().clear(); }

  // Members are built in this order and destroyed in reverse: the log listens before the filler
  // exists, and both providers are ready before the filler is made from them and outlive it.
  engine::ScopedLogCapture log;
  testing::MemoryConfigProvider remote{{{"place", "1"}, {"laps", "12"}, {"fuel", "{"}, {"driver", "\"Ottoline\""},
                                        {"Tyres", "4"}}};
  // Fuel is malformed here as well, so falling back on the second provider does not rescue it.
  testing::MemoryConfigProvider local{{{"fuel", "["}}};
  std::shared_ptr<ConfigTypeFiller> filler = MakeConfigTypeFiller(remote, local);
};

TEST_F(ConfigTypeFillerTest, PostProcessingRunsFromTheHighestPriorityThenInDeclarationOrderThenTheHook) {
  const auto podium = std::make_shared<Podium>();
  filler->Fill(Configurable::Of(podium));
  EXPECT_EQ(podium->First + podium->Second + podium->Third + podium->Fourth, 4);
  EXPECT_EQ(podium->notedBeforeHook, (Names{"First", "Second", "Fourth", "Third"}));
}

TEST_F(ConfigTypeFillerTest, AFailingPropertyOrPostProcessorIsLoggedAndTheOthersGoOn) {
  const auto board = std::make_shared<PitBoard>();
  filler->Fill(Configurable::Of(board));

  EXPECT_EQ(board->Laps, 12);
  EXPECT_EQ(board->Fuel, -1);
  EXPECT_EQ(board->Driver, "Ottoline");
  EXPECT_EQ(board->Tyres, 4);  // no key given: the property's own name
  // Fuel is missing because its post-processor throws, and Driver because its post-processor
  // cannot be made. Neither stops Tyres, which comes last.
  EXPECT_EQ(NotingPostProcessor::Noted(), (Names{"Laps", "Radio", "Tyres"}));
  // The first two messages come from filling and the last two from post-processing. "stalled on
  // Fuel" follows the message about Radio, which is declared after Fuel, so filling goes through
  // the whole list before post-processing starts.
  EXPECT_EQ(log->Texts(engine::LogLevel::Exception),
            (Names{"Failed to fill property with key \"fuel\". The property will be unassigned.",
                   "Property info is of unknown type", "stalled on Fuel",
                   "Argument should be a subtype of IConfigPostProcessor"}));
}

TEST_F(ConfigTypeFillerTest, TheObjectsOwnHookFailsTheFill) {
  const auto flag = std::make_shared<StalledFlag>();
  // Exceptions from a property's post-processor are logged and swallowed, but one from the
  // object's own hook leaves Fill. Laps is 12 all the same, since the hook runs after the filling.
  EXPECT_THROW(filler->Fill(Configurable::Of(flag)), std::runtime_error);
  EXPECT_EQ(flag->Laps, 12);
}

TEST(PostProcessorsFactoryTest, MakesANewPostProcessorForEveryCallAndOnlyOfPostProcessorKinds) {
  const PostProcessorsFactory factory;
  const auto first = factory.Create(PostProcessorKind::Of<EmptyPostProcessor>());
  const auto second = factory.Create(PostProcessorKind::Of<EmptyPostProcessor>());
  // Both objects are still alive here, so different addresses prove two separate instances; an
  // address could be reused if the first were already freed. The casts to references throw if the
  // factory made another type.
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(dynamic_cast<EmptyPostProcessor&>(*first), dynamic_cast<EmptyPostProcessor&>(*second));

  try {
    factory.Create(PostProcessorKind::Of<NotAPostProcessor>());
    ADD_FAILURE() << "made a post-processor of a kind that is not one";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Argument should be a subtype of IConfigPostProcessor");
  }
}

// A null assigns an absent value, except where the game cannot run without one: there it is a
// failed read of the provider, and of both a RequiredConfigError naming the key.
TEST(RequiredConfigTest, ANullIsAnAbsentValueUnlessTheGameCannotRunWithoutIt) {
  engine::ScopedLogCapture log;
  testing::MemoryConfigProvider remote{{{"pole", "null"}, {"grid_laps", "null"}}};
  testing::MemoryConfigProvider local{{{"pole", "1"}, {"grid_laps", "5"}}};
  const auto grid = std::make_shared<Grid>();
  // The 9 shows that null is really assigned and not skipped. A fallback to the second provider
  // would leave 1 instead.
  grid->Pole = std::make_shared<int>(9);
  MakeConfigTypeFiller(remote, local)->Fill(Configurable::Of(grid));
  EXPECT_EQ(grid->Pole, nullptr);
  ASSERT_NE(grid->Laps, nullptr);
  EXPECT_EQ(*grid->Laps, 5);
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            Names{"Exception while applying primary config values for key grid_laps, mc: False:\r\n"
                  "Config \"grid_laps\" gives no usable value: it is null"});

  // The same table serves as both providers, so the second read of grid_laps meets the same null
  // and there is nothing left to use. Pole is null too but is not among the error's keys, as it is
  // not required.
  const auto unfilled = std::make_shared<Grid>();
  try {
    MakeConfigTypeFiller(remote, remote)->Fill(Configurable::Of(unfilled));
    FAIL() << "filled";
  } catch (const RequiredConfigError& error) {
    EXPECT_EQ(RequiredConfigError::Quoted(error.keys()), "\"grid_laps\"");
    EXPECT_EQ(error.reason(), "Config \"grid_laps\" gives no usable value: it is null");
  }
  EXPECT_EQ(unfilled->Laps, nullptr);
}

TEST(RequiredConfigTest, ValuesThatDoNotFitTogetherAreAllReadAgainFromTheSecondary) {
  engine::ScopedLogCapture log;
  testing::MemoryConfigProvider remote{{{"legs", "4"}, {"runners", "3"}}};
  testing::MemoryConfigProvider local{{{"legs", "2"}, {"runners", "2"}}};
  const auto relay = std::make_shared<Relay>();
  // Each remote value is usable alone, but 4 and 3 disagree. Both fields are then read from the
  // local table, giving 2 and 2, so values of the two sides are not mixed.
  MakeConfigTypeFiller(remote, local)->Fill(Configurable::Of(relay));
  ASSERT_NE(relay->Legs, nullptr);
  EXPECT_EQ(*relay->Legs, 2);
  EXPECT_EQ(relay->Runners, 2);
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            Names{"Config values of configs::(anonymous namespace)::Relay do not fit together: legs and runners "
                  "differ. They are all read again from the secondary values."});

  try {
    MakeConfigTypeFiller(remote, remote)->Fill(Configurable::Of(std::make_shared<Relay>()));
    FAIL() << "filled";
  } catch (const RequiredConfigError& error) {
    // A mismatch cannot be blamed on one key, so the error names both, including runners, which is
    // not marked required.
    EXPECT_EQ(RequiredConfigError::Quoted(error.keys()), "\"legs\", \"runners\"");
    EXPECT_EQ(error.reason(), "legs and runners differ");
  }
}

}  // namespace
}  // namespace configs
