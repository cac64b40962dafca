/*
 * Checks the rules an area must keep before a race can be held on it. A race-ready area must yield
 * no texts; each broken case then takes a fresh copy, spoils it with one small function and
 * expects a text that names the rule and the object. The numbers in the cases depend on the
 * race-ready area's layout, so a change to that layout means working them out again. The last test
 * gives an empty area and expects the missing parts to be listed together.
 */
#include "levels/area_rules.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/levels/race_ready_area.h"

namespace levels {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Parses the text anew on each call, so a case can change its area without touching another's.
AreaData RaceReady() {
  return ReadArea(nlohmann::ordered_json::parse(testing::RaceReadyAreaText("Area_1")), "Area_1");
}

// Relies on the finish being the second object of the race-ready area. The reference is valid only
// while the object list is not resized.
AreaObjectData& Finish(AreaData& area) { return area.objects[1]; }

// Both roads have half width 4. An object 1.5 wide at offset 3.5 reaches 3.5 + 0.75 = 4.25 and
// sticks out; at distance 59.5 its depth reaches 60.25 on a road of 60. A finish 7 wide at offset
// 0.5 spans -3 to 4 and leaves the left metre open.
struct BrokenCase {
  const char* name;
  std::function<void(AreaData&)> breakIt;
  // Counts the player too: 4 characters need 3 bot spawners and have bots 0 to 2.
  int charactersAmount;
  const char* broken;  // the one rule the area breaks
};

class AreaRulesTest : public ::testing::TestWithParam<BrokenCase> {};

TEST(AreaRules, ARaceReadyAreaKeepsThemAll) { EXPECT_THAT(BrokenAreaRules(RaceReady(), 6), IsEmpty()); }

TEST_P(AreaRulesTest, ABrokenRuleIsATextNamingTheObject) {
  AreaData area = RaceReady();
  GetParam().breakIt(area);
  // One change may break further rules as well, so the expected text only has to be among those
  // returned.
  EXPECT_THAT(BrokenAreaRules(area, GetParam().charactersAmount), Contains(HasSubstr(GetParam().broken)));
}

// The roads: 0 from z 0 to 60 at y 0, 1 from z 75 to 135 at y -6.5, both 8 wide.
const BrokenCase kBroken[] = {
    {"TooFewBotSpawners", [](AreaData& a) { a.botSpawners.resize(2); }, 4,
     "has 2 bot spawners, fewer than the 3 its levels need"},
    {"ASpawnerTakesABotTheRosterLacks", [](AreaData& a) { a.botSpawners[1].botId = 3; }, 4,
     "botSpawners[1] takes bot 3, but its levels have bots 0 to 2"},
    {"NoPlayerSpawner", [](AreaData& a) { a.playerSpawner.reset(); }, 1, "has no player spawner"},
    {"NoLights", [](AreaData& a) { a.trafficLights.reset(); }, 1, "has no traffic lights"},
    {"NoStartCamera", [](AreaData& a) { a.startCamera.reset(); }, 1, "has no start camera"},
    {"NoEnvironment", [](AreaData& a) { a.environments.clear(); }, 1, "has no environment"},
    {"NoAbyss", [](AreaData& a) { a.abyss.reset(); }, 1, "has no abyss under its roads"},
    {"FinishNarrowerThanTheRoad", [](AreaData& a) { Finish(a).width = 7; }, 1,
     "has no finish across the whole width of its last road roads[1]"},
    {"FinishOffCentre", [](AreaData& a) { Finish(a).at.offset = 0.5f; Finish(a).width = 7; }, 1,
     "has no finish across the whole width of its last road"},
    {"FinishOnAnEarlierRoad", [](AreaData& a) { Finish(a).at.road = 0; }, 1,
     "has no finish across the whole width of its last road"},
    {"ObjectOverTheEdge", [](AreaData& a) { a.objects[0].at.offset = 3.5f; }, 1,
     "objects[0] (failingObstacle) sticks out of roads[0]: offset 3.5 ± 0.75 beyond its half width 4"},
    {"ObjectPastTheEnd", [](AreaData& a) { a.objects[0].at.distance = 59.5f; }, 1,
     "objects[0] (failingObstacle) lies beyond roads[0]: distance 59.5 ± 0.75 outside its length 60.00"},
    {"ShallowTrigger", [](AreaData& a) { a.objects[0].depth = 0.5f; }, 1,
     "objects[0] (failingObstacle) is 0.5 deep, less than 1"},
    {"ObjectOnAMissingRoad", [](AreaData& a) { a.objects[0].at.road = 5; }, 1,
     "objects[0] (failingObstacle) stands on roads[5], which the area lacks"},
    {"SpawnerOffTheRoad", [](AreaData& a) { a.botSpawners[1].at.offset = 4.5f; }, 1, "botSpawners[1] sticks out of roads[0]"},
    {"PlayerSpawnerPastTheEnd", [](AreaData& a) { a.playerSpawner->distance = 70; }, 1, "playerSpawner lies beyond roads[0]"},
    {"LightsPastTheEnd", [](AreaData& a) { a.trafficLights->at.distance = 61; }, 1, "trafficLights lies beyond roads[0]"},
    {"ShortRoad", [](AreaData& a) {
       // A road of 6 metres, from z -30 to -24, goes in front, so the index of each old road rises
       // by one.
       a.roads.insert(a.roads.begin(), RoadData{{{0, 10, -30}, {0, 10, -24}}, 8});
       // Moves the objects along with their roads; otherwise the finish would no longer be on the
       // last road.
       for (auto& o : a.objects) ++o.at.road;
       ++a.playerSpawner->road;  // the rest stay on roads[0], now the short one: keep them valid
       // Distances 1 and 5 fit on the 6 metres of the new first road.
       for (auto& s : a.botSpawners) s.at.distance = 1;
       a.trafficLights->at.distance = 5;
     }, 1, "roads[0] is 6.00 long, not more than 8"},
    {"ShortGap", [](AreaData& a) {
       // The gap was 75 - 60 = 15 metres; moving the road 9 nearer starts it at z 66 and leaves 6.
       for (auto& p : a.roads[1].points) { p.z -= 9; p.y = -1; }
     }, 1, "the gap after roads[0] is 6.00 long, not more than 8"},
    {"NextRoadAboveTheArc", [](AreaData& a) { for (auto& p : a.roads[1].points) p.y = -1; }, 1,
     "the flight from roads[0] clears the start of roads[1] by -"},
    {"NextRoadEnteredFromItsSideTooLow", [](AreaData& a) {
       // This road crosses x 0 at right angles, 30 metres beyond the end of roads[0] and 3 below
       // it, so the flight meets its side and not its start.
       a.roads[1].points = {{-30, -3, 90}, {30, -3, 90}};  // across the flight line, above the arc
     }, 1, "the flight from roads[0] passes under roads[1] without being caught"},
    {"TightOverTheStart", [](AreaData& a) { for (auto& p : a.roads[1].points) p.y = -4; }, 1,
     "the flight from roads[0] clears the start of roads[1] by"},
    {"LandsTooSoon", [](AreaData& a) {  // a long fall at the fastest speed comes down steeply
       // The second road now starts at z 100, which makes the gap 40 metres. The expected text
       // stops after "2.", so the decimals are left open.
       for (auto& p : a.roads[1].points) { p.z += 25; p.y = -23.25f; }
     }, 1, "the flight from roads[0] lands 2."},
    {"NextRoadOffTheLine", [](AreaData& a) { for (auto& p : a.roads[1].points) p.x += 9; }, 1,
     "the flight from roads[0] never comes down on roads[1]"},
    {"ARoadInTheWay", [](AreaData& a) {
       // Crosses the gap at z 66, between the end at 60 and the next start at 75. It also becomes
       // the last road, so the finish rule breaks too.
       a.roads.push_back(RoadData{{{-20, -2, 66}, {20, -2, 66}}, 4});
     }, 1, "the flight from roads[0] comes within"},
};
INSTANTIATE_TEST_SUITE_P(Cases, AreaRulesTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AreaRules, AnAreaWithoutAnythingBreaksEveryPresenceRuleAtOnce) {
  // ElementsAre fixes the number and the order of the texts: 3 characters ask for 2 bots, and "no
  // roads" comes last, with no further texts about flights or lengths.
  EXPECT_THAT(BrokenAreaRules(AreaData{"Area_1", {}}, 3),
              ElementsAre(HasSubstr("fewer than the 2"), HasSubstr("no player spawner"), HasSubstr("no traffic lights"),
                          HasSubstr("no start camera"), HasSubstr("no environment"), HasSubstr("no abyss"),
                          HasSubstr("no roads")));
}

}  // namespace
}  // namespace levels
