/*
 * Checks the player's side of a race: the progress it writes for the level, the single ending it
 * reports, and the camera it picks on the road and in the air. The fixture lays out two roads with
 * a gap and puts the player on the second, so progress has a finished road behind it. Progress is
 * written only when a test makes the roads current through the level provider; the ending tests
 * count the level's completing and failing signals.
 */
#include "race/riders/player_controller.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/race/riders/rider_fixture.h"

namespace race {
namespace {

using testing_support::Rider;
using testing_support::RiderTest;

// The player over the second of two roads (50 and 100 long) of the current level.
class PlayerControllerTest : public RiderTest {
 protected:
  PlayerControllerTest() {
    roads.roads = {first, second};
    Frame();
    roads.CalculateTotalLength();
  }

  RoadView& first = MakeRoad(0, 50);
  RoadView& second = MakeRoad(60, 160);
  LevelRoads roads;
  // The second road starts at 60, so z = 80 is 20 along it.
  Rider<PlayerController>& player = MakeRider<PlayerController>({0, 0, 80}, &second);
};

TEST_F(PlayerControllerTest, KeepsTheLevelsProgressWhileItRides) {
  // Set before the player is placed, because placing it is what writes the length of the roads
  // behind it: 50, the first road.
  level.roads = &roads;
  PlaceAndOpen(player);
  EXPECT_NEAR(roads.previousRoadsProgress, 50, 0.01);
  Run(1);
  // At 15 a second one frame covers 0.25, so 0.31 leaves room for the progress to lag a frame
  // behind the follower.
  EXPECT_NEAR(roads.currentRoadProgress, player.follower.distanceTravelled(), 0.31);
  EXPECT_NEAR(roads.currentRoadProgress, 20 + 15, 0.62);
  EXPECT_NEAR(roads.totalLevelProgress, roads.previousRoadsProgress + roads.currentRoadProgress, 1e-4);
}

TEST_F(PlayerControllerTest, WithNoCurrentLevelItWritesNoProgress) {
  PlaceAndOpen(player);
  Run(1);
  // The ride itself goes on without a level: it starts at 20 and gains about 15 in the second.
  EXPECT_GT(player.follower.distanceTravelled(), 30);
  EXPECT_EQ(roads.previousRoadsProgress, 0);
  EXPECT_EQ(roads.currentRoadProgress, 0);
  EXPECT_EQ(roads.totalLevelProgress, 0);
}

struct EndCase {
  const char* name;
  std::vector<std::function<void(PlayerController&)>> moves;
  int completions, failures;
};

void Finish(PlayerController& player) { player.Win(); }
// Hitting an obstacle is two calls in this order: the stop first, then the death.
void Crash(PlayerController& player) {
  player.Stop();
  player.Die();
}

class PlayerEndTest : public PlayerControllerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PlayerEndTest, TheRaceEndsOnceByWhicheverComesFirst) {
  const EndCase& c = GetParam();
  PlaceAndOpen(player);
  for (const auto& move : c.moves) {
    move(player.controller);
    // The second move comes half a second later, so it meets a rider whose ending has already
    // begun.
    Run(0.5);
  }
  EXPECT_TRUE(player.controller.IsEnd());
  EXPECT_EQ(completions, c.completions);
  EXPECT_EQ(failures, c.failures);
  // A death is shown only when it is what ended the race: a crash after the finish adds none, and
  // a second crash adds no second one.
  EXPECT_EQ(player.view.deaths, c.failures);
}

INSTANTIATE_TEST_SUITE_P(Ends, PlayerEndTest,
                         ::testing::Values(EndCase{"FinishThenObstacle", {Finish, Crash}, 1, 0},
                                           EndCase{"ObstacleThenFinish", {Crash, Finish}, 0, 1},
                                           EndCase{"FinishTwice", {Finish, Finish}, 1, 0},
                                           EndCase{"ObstacleTwice", {Crash, Crash}, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerControllerTest, TheCameraFollowsOnRoadsAndFliesInTheAir) {
  RoadView& shortRoad = MakeRoad(0, 200, {{0, 30}}, 20);  // beside the level's roads
  Frame();
  // A second player for this test alone; the fixture's own one is not placed or let go.
  Rider<PlayerController>& rider = MakeRider<PlayerController>({20, 0, 20}, &shortRoad);
  PlaceAndOpen(rider);
  EXPECT_EQ(cameras->CurrentCameraType(), CameraType::Follow);
  // From z = 20 at 15 a second the rider passes 30 after about 0.67 s, so it is airborne by the
  // end of this run.
  Run(1);  // off the surface's end
  EXPECT_EQ(cameras->CurrentCameraType(), CameraType::Fly);
  EXPECT_EQ(Camera(CameraType::Fly).cm->follow(), &rider.controller.flyCameraAnchor->transform());
  // The camera left behind keeps no target.
  EXPECT_EQ(Camera(CameraType::Follow).cm->follow(), nullptr);
  EXPECT_EQ(Camera(CameraType::Follow).cm->lookAt(), nullptr);
  EXPECT_FALSE(rider.body.isKinematic());
  EXPECT_EQ(rider.view.airMoves, 1);
}

}  // namespace
}  // namespace race
