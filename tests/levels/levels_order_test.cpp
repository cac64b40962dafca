/*
 * Checks how a level number, counted from 1, is turned into a level id. Tutorial ids come first,
 * then the main list; past its end the order repeats the last id, cycles from a start position or
 * draws at random from the tail. Tables of cases cover the fixed sequences and the settings that
 * must be refused, while separate tests cover the random draws, their cache and the use of the
 * caller's generator.
 */
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "levels/levels_order.h"

namespace levels {
namespace {

using Ids = std::vector<std::string>;

const Ids kFiveMain = {"m1", "m2", "m3", "m4", "m5"};

// The defaults switch both continuations off, so {} means that the last main level repeats. Start
// numbers are positions in the main list counted from 1, tutorial levels not included.
struct Continuation {
  bool cyclingEnabled = false;
  int cyclingStartNumber = 1;
  bool randomEnabled = false;
  int randomStartNumber = 1;
};

StraightLevelsOrder MakeOrder(Ids tutorial, Ids main, Continuation continuation = {}) {
  StraightLevelsOrder order;
  order.TutorialLevelsOrder = std::move(tutorial);
  order.MainLevelsOrder = std::move(main);
  order.CyclingEnabled = continuation.cyclingEnabled;
  order.CyclingStartNumber = continuation.cyclingStartNumber;
  order.RandomEnabled = continuation.randomEnabled;
  order.RandomStartNumber = continuation.randomStartNumber;
  return order;
}

struct OrderCase {
  const char* name;
  Ids tutorial;
  Ids main;
  Continuation continuation;
  Ids expected;  // the ids of levels 1, 2, 3, ...
  // GoogleTest finds this by its name and prints the case's name instead of the bytes of the
  // struct.
  friend void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }
};

class LevelOrderSequenceTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(LevelOrderSequenceTest, MapsEachLevelNumberToItsId) {
  const OrderCase& c = GetParam();
  StraightLevelsOrder order = MakeOrder(c.tutorial, c.main, c.continuation);
  // The seed has no effect on the expected ids: the only case that draws has a tail of one entry.
  engine::Random random(1);
  // Numbers start at 1 and the vector at 0, hence number - 1. With two tutorial ids, numbers 1 and
  // 2 must be flagged as tutorial and 3 must not.
  for (size_t number = 1; number <= c.expected.size(); ++number) {
    SCOPED_TRACE(number);
    const LevelOrder answer = order.GetLevelOrder(static_cast<int>(number), random);
    EXPECT_EQ(answer.LevelId(), c.expected[number - 1]);
    EXPECT_EQ(answer.IsTutorial(), number <= c.tutorial.size());
  }
}

// In the first case two tutorial and five main levels fill numbers 1 to 7. Cycling from position 3
// then gives 8 = m3, 9 = m4, 10 = m5 and 11 = m3 again. In the last case the start numbers 9 and 0
// lie outside the list of two, but with cycling disabled they are never used, so level 3 simply
// repeats m2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelOrderSequenceTest,
    ::testing::Values(
        OrderCase{"CyclingFromThree", {"t1", "t2"}, kFiveMain, {.cyclingEnabled = true, .cyclingStartNumber = 3},
                  {"t1", "t2", "m1", "m2", "m3", "m4", "m5", "m3", "m4", "m5", "m3", "m4"}},
        OrderCase{"CyclingDisabledRepeatsTheLast", {"t1", "t2"}, kFiveMain, {.cyclingStartNumber = 3},
                  {"t1", "t2", "m1", "m2", "m3", "m4", "m5", "m5", "m5", "m5"}},
        OrderCase{"CyclingFromTheLastPositionRepeatsTheLast", {"t1"}, {"m1", "m2", "m3"},
                  {.cyclingEnabled = true, .cyclingStartNumber = 3}, {"t1", "m1", "m2", "m3", "m3", "m3", "m3"}},
        OrderCase{"RandomFromTheLastPositionRepeatsTheLast", {}, {"m1", "m2", "m3"},
                  {.cyclingEnabled = true, .randomEnabled = true, .randomStartNumber = 3},
                  {"m1", "m2", "m3", "m3", "m3", "m3"}},
        OrderCase{"NoTutorialCyclingFromOneRepeatsTheWholeList", {}, {"m1", "m2", "m3"},
                  {.cyclingEnabled = true, .cyclingStartNumber = 1}, {"m1", "m2", "m3", "m1", "m2", "m3", "m1"}},
        OrderCase{"ThreeTutorialLevels", {"t1", "t2", "t3"}, {"m1", "m2"}, {},
                  {"t1", "t2", "t3", "m1", "m2", "m2"}},
        OrderCase{"CyclingSettingsAreIgnoredWhileDisabled", {}, {"m1", "m2"},
                  {.cyclingStartNumber = 9, .randomEnabled = true, .randomStartNumber = 0}, {"m1", "m2", "m2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LevelOrderRandom, PicksStayWithinTheTailAndKeepTheirAnswer) {
  StraightLevelsOrder order =
      MakeOrder({"t1", "t2"}, kFiveMain, {.cyclingEnabled = true, .randomEnabled = true, .randomStartNumber = 3});
  engine::Random random(42);
  // 2 tutorial and 5 main levels make 7 fixed numbers, so 8 is the first to be drawn; up to 307
  // that is 300 draws, enough for each of the three tail ids to turn up.
  constexpr int kFirst = 8;
  constexpr int kLast = 307;
  std::vector<std::string> first;
  for (int number = kFirst; number <= kLast; ++number) first.push_back(order.GetLevelOrder(number, random).LevelId());
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), (std::set<std::string>{"m3", "m4", "m5"}));

  // Answered numbers come from the cache: the same ids, and nothing more is drawn.
  const auto state = random.State();
  // Asking in reverse order means that a fresh draw would hardly repeat the old ids; only
  // remembered answers match all along.
  for (int number = kLast; number >= kFirst; --number) {
    const LevelOrder again = order.GetLevelOrder(number, random);
    EXPECT_EQ(again.LevelId(), first[number - kFirst]) << "level " << number;
    EXPECT_FALSE(again.IsTutorial());
  }
  // An unchanged generator state shows that the second pass drew nothing at all.
  EXPECT_EQ(random.State(), state);
  EXPECT_EQ(order.GetLevelOrder(7, random).LevelId(), "m5");  // the main list comes first
}

TEST(LevelOrderRandom, DrawsFromTheGivenGenerator) {
  const Continuation fromTwo{.cyclingEnabled = true, .randomEnabled = true, .randomStartNumber = 2};
  StraightLevelsOrder order = MakeOrder({}, kFiveMain, fromTwo);
  // Two generators with one seed give the same series, so the mirror foretells what the order will
  // draw.
  engine::Random given(7);
  engine::Random mirror(7);
  // Start position 2 is index 1, and the upper bound 5 is exclusive, so the draw picks index 1 to
  // 4, m2 to m5. Each new level must take exactly one draw, or the two generators would drift
  // apart. Number 6 is the first past the five main levels.
  for (int number = 6; number < 40; ++number)
    EXPECT_EQ(order.GetLevelOrder(number, given).LevelId(), kFiveMain[mirror.Range(1, 5)]) << "level " << number;
}

struct InvalidCase {
  const char* name;
  Ids tutorial;
  Ids main;
  Continuation continuation;
  int levelNumber;
  friend void PrintTo(const InvalidCase& c, std::ostream* out) { *out << c.name; }
};

class LevelOrderInvalidTest : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(LevelOrderInvalidTest, IsRefusedRatherThanReadOutsideTheLists) {
  const InvalidCase& c = GetParam();
  StraightLevelsOrder order = MakeOrder(c.tutorial, c.main, c.continuation);
  engine::Random random(1);
  // A bad setting shows up only when a number that needs it is asked for, so each case names such
  // a number.
  EXPECT_THROW(order.GetLevelOrder(c.levelNumber, random), std::out_of_range);
}

// With two main levels, number 3 is the first to use a start position. Position 0 would be index
// -1 and position 3 index 2, both outside the list. In the case of the empty main list, number 2
// comes after the only tutorial level and finds no last level to repeat.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelOrderInvalidTest,
    ::testing::Values(
        InvalidCase{"LevelZero", {"t1"}, {"m1"}, {}, 0},
        InvalidCase{"EmptyMainListAfterTheTutorial", {"t1"}, {}, {}, 2},
        InvalidCase{"CyclingStartBelowOne", {}, {"m1", "m2"}, {.cyclingEnabled = true, .cyclingStartNumber = 0}, 3},
        InvalidCase{"CyclingStartPastTheList", {}, {"m1", "m2"}, {.cyclingEnabled = true, .cyclingStartNumber = 3}, 3},
        InvalidCase{"RandomStartBelowOne", {}, {"m1", "m2"},
                    {.cyclingEnabled = true, .randomEnabled = true, .randomStartNumber = 0}, 3},
        InvalidCase{"RandomStartPastTheList", {}, {"m1", "m2"},
                    {.cyclingEnabled = true, .randomEnabled = true, .randomStartNumber = 3}, 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace levels
