/*
 * Checks the sums a level keeps over its ordered roads: total length, the length before a given
 * road, the player's overall progress, and which road comes next. The roads are laid with gaps
 * between them, which must not count, and they need one frame to be measured before any sum is
 * taken.
 */
#include "race/path/level_roads.h"

#include <gtest/gtest.h>

#include "tests/race/path/road_fixture.h"

namespace race {
namespace {

// Three roads of 100, 150 and 200 units, in riding order.
class LevelRoadsTest : public testing_support::RoadWorldTest {
 protected:
  LevelRoadsTest() {
    for (RoadView* road : {first, second, third}) roads.roads.emplace_back(road);
    Frame();  // the roads take their lengths
  }

  RoadView* first = &MakeRoad(0, 100);
  RoadView* second = &MakeRoad(120, 270);
  RoadView* third = &MakeRoad(300, 500);
  LevelRoads roads;
};

TEST_F(LevelRoadsTest, AddsUpThePlayersProgressOverTheRoadsBefore) {
  EXPECT_NEAR(roads.CalculateTotalLength(), 450, 0.01);
  EXPECT_NEAR(roads.totalLevelLength, 450, 0.01);

  roads.UpdatePreviousRoadsProgress(third);
  roads.UpdateCurrentRoadProgress(30);
  // The roads before the third give 100 + 150 = 250, and 30 on the current one makes 280.
  roads.UpdateTotalLevelProgress();
  EXPECT_NEAR(roads.previousRoadsProgress, 250, 0.01);
  EXPECT_NEAR(roads.currentRoadProgress, 30, 0.01);
  EXPECT_NEAR(roads.totalLevelProgress, 280, 0.01);

  roads.UpdatePreviousRoadsProgress(first);
  EXPECT_EQ(roads.previousRoadsProgress, 0);
  // The total follows without another call to UpdateTotalLevelProgress: 0 before the first road
  // plus the 30 kept from above.
  EXPECT_NEAR(roads.totalLevelProgress, 30, 0.01);
}

TEST_F(LevelRoadsTest, ARoadNotListedHasNothingBeforeItAndOneGoneCountsNothing) {
  RoadView& stranger = MakeRoad(0, 10);
  roads.UpdatePreviousRoadsProgress(&stranger);
  EXPECT_EQ(roads.previousRoadsProgress, 0);
  roads.UpdatePreviousRoadsProgress(nullptr);
  EXPECT_EQ(roads.previousRoadsProgress, 0);

  // The list still holds an entry for the destroyed road, which now adds nothing: 100 + 200 = 300.
  world.DestroyImmediate(second->gameObject());
  EXPECT_NEAR(roads.CalculateTotalLength(), 300, 0.01);
  roads.UpdatePreviousRoadsProgress(third);
  EXPECT_NEAR(roads.previousRoadsProgress, 100, 0.01);
}

TEST_F(LevelRoadsTest, TheNextRoadIsTheOneAfterTheLastItselfAndTheFirstForAnyOther) {
  RoadView& stranger = MakeRoad(0, 10);
  const struct {
    const RoadView* road;
    const RoadView* next;
  } cases[] = {{first, second}, {second, third}, {third, third}, {&stranger, first}, {nullptr, first}};
  for (const auto& c : cases) EXPECT_EQ(roads.GetNextRoad(c.road), c.next);

  // With an empty list there is no first road to fall back on.
  EXPECT_EQ(LevelRoads{}.GetNextRoad(first), nullptr);
}

}  // namespace
}  // namespace race
