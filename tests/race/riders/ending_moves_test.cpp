/*
 * Checks what a bot's race ending does, by a win, a stop or a death: to its distance on the road,
 * its body, its layers, the counts of its view and its outcome. The fixture places the bot on a
 * road and lets it go, so the tests begin with a rider that is free to move. They then call Win,
 * Stop or Die directly and run frames where time matters, because part of a win's effect comes
 * with a delay.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "race/riders/bot_controller.h"
#include "tests/race/riders/rider_fixture.h"

namespace race {
namespace {

using testing_support::Rider;
using testing_support::RiderTest;

// A bot riding a road, with a few levels of objects under its anchor.
class EndingMovesTest : public RiderTest {
 protected:
  // The road and the rider are members, so they exist before this body runs. Each of the six
  // rounds hangs a leaf and a link under the last link, twelve objects in all, so a layer change
  // that reached just the nearest children would be caught.
  EndingMovesTest() {
    Frame();
    PlaceAndOpen(rider);
    engine::Transform* parent = &rider.anchor.transform();
    for (int depth = 0; depth < 6; ++depth) {
      world.Create("Side " + std::to_string(depth), parent);
      parent = &world.Create("Deep " + std::to_string(depth), parent).transform();
    }
  }

  // Every object of the rider's tree, the root first.
  std::vector<engine::GameObject*> Tree() const {
    std::vector<engine::GameObject*> found{&rider.root};
    // The list grows while it is read, which makes the walk breadth first. An index survives the
    // reallocation that push_back can cause; an iterator would not.
    for (std::size_t i = 0; i < found.size(); ++i)
      for (int c = 0; c < found[i]->transform().childCount(); ++c)
        found.push_back(&found[i]->transform().GetChild(c).gameObject());
    return found;
  }
  void ExpectLayer(int layer) const {
    for (engine::GameObject* object : Tree()) EXPECT_EQ(object->layer(), layer) << object->name();
  }

  RoadView& road = MakeRoad(0, 200);
  Rider<BotController>& rider = MakeRider<BotController>({0, 0, 10}, &road);
};

TEST_F(EndingMovesTest, ABotsWinRidesOnForAMomentThenStopsAndRaisesNothing) {
  rider.controller.Win();
  EXPECT_TRUE(rider.view.winState);
  EXPECT_FALSE(rider.movement.enabled());
  EXPECT_FALSE(rider.rotation.enabled());
  ExpectLayer(kDeadLayer);

  // About 0.27 s after the win the bot must still gain distance, and by about 0.37 s it must have
  // stopped, so the delayed stop has to fall between the two.
  Run(0.25);
  const float riding = rider.follower.distanceTravelled();
  Frame();
  EXPECT_GT(rider.follower.distanceTravelled(), riding);
  Run(0.1);
  EXPECT_FALSE(rider.view.winState);
  // Set once by the win and cleared once by the stop that follows it.
  EXPECT_EQ(rider.view.winStates, 2);
  EXPECT_FALSE(rider.controller.CanChangeState());
  const float stopped = rider.follower.distanceTravelled();
  Run(1);
  EXPECT_FLOAT_EQ(rider.follower.distanceTravelled(), stopped);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(failures, 0);
}

TEST_F(EndingMovesTest, DyingFreezesTheRiderOnTheDeadLayer) {
  // Made dynamic by hand, so that the kinematic body seen below has to come from the ending moves.
  rider.body.SetKinematic(false);
  rider.controller.Stop();
  rider.controller.Die();
  EXPECT_TRUE(rider.body.isKinematic());
  EXPECT_EQ(rider.view.deaths, 1);
  EXPECT_FALSE(rider.movement.enabled());
  EXPECT_FALSE(rider.rotation.enabled());
  ExpectLayer(kDeadLayer);
  EXPECT_EQ(failures, 0);  // only the player's death fails the level
}

TEST_F(EndingMovesTest, StoppingKeepsABodyItsKindAndItsVelocity) {
  Run(0.6);
  rider.body.SetKinematic(false);
  rider.body.SetVelocity({1, 2, 3});
  rider.controller.Stop();
  const float stopped = rider.follower.distanceTravelled();
  EXPECT_FALSE(rider.body.isKinematic());
  EXPECT_FLOAT_EQ(rider.body.velocity().z, 3);
  // The body kept its velocity, but the distance along the path must stand still all the same.
  Run(1);
  EXPECT_FLOAT_EQ(rider.follower.distanceTravelled(), stopped);
}

TEST_F(EndingMovesTest, WithoutTheDeadLayerOneErrorIsLoggedAndTheLayersStay) {
  // Takes away the name the fixture gave layer 9, so that looking the layer up by name fails.
  world.layers().SetName(kDeadLayer, "");
  engine::ScopedLogCapture log;
  rider.controller.Die();
  // Compares the whole list, so one message per object of the tree would fail the test.
  EXPECT_EQ(log->Texts(engine::LogLevel::Error),
            std::vector<std::string>{"The project has no layer named \"DeadCharacter\": the rider 'Rider' keeps its layers"});
  EXPECT_EQ(rider.root.layer(), 0);
  EXPECT_EQ(rider.view.deaths, 1);
}

// What a race's tellers read of a rider: a win counts unless the rider was out of the race first.
TEST_F(EndingMovesTest, TheOutcomeIsTheFirstOfWinningAndBeingKnockedOut) {
  struct Case {
    const char* name;
    std::vector<char> moves;  // 'W' win, 'S' stop, 'D' die
    RideOutcome outcome;
  };
  const Case cases[] = {
      {"riding", {}, RideOutcome::Riding},
      {"won, then stopped by its own win", {'W'}, RideOutcome::Finished},
      {"won, then killed", {'W', 'S', 'D'}, RideOutcome::Finished},
      {"killed", {'S', 'D'}, RideOutcome::Fallen},
      {"pushed off, then over the finish", {'S', 'W'}, RideOutcome::Fallen},
  };
  for (const Case& c : cases) {
    // A fresh rider for each case, since an outcome once reached stays with its rider.
    auto& other = MakeRider<BotController>({0, 0, 20}, &road);
    PlaceAndOpen(other);
    for (const char move : c.moves) {
      if (move == 'W') other.controller.Win();
      if (move == 'S') other.controller.Stop();
      if (move == 'D') other.controller.Die();
    }
    // The moves ran with no frame between them. Half a second outlasts the delayed stop of a win,
    // so the plain win also shows that this stop leaves Finished as it is.
    Run(0.5);
    EXPECT_EQ(other.controller.Outcome(), c.outcome) << c.name;
  }
}

}  // namespace
}  // namespace race
