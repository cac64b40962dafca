/*
 * Puts the objects of a race track in front of a player and a bot and checks what touching them
 * does: boosts, side pushes, tricks, death, the finish and loose boxes. A test moves a rider into
 * a zone and steps the world, so that the contact reaches the object through its trigger or
 * collision source. The signals that end the race are recorded in order in one shared list, which
 * shows both which end came and that it came once.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "race/objects/additional_speed_applier.h"
#include "race/objects/boxes.h"
#include "race/objects/disable_on_play_mode.h"
#include "race/objects/fan_obstacle.h"
#include "race/objects/finish.h"
#include "race/objects/level_failing_obstacle.h"
#include "race/objects/trick_preparer.h"
#include "tests/race/objects/objects_fixture.h"
#include "tests/race/riders/rider_fixture.h"

namespace race {
namespace {

class LevelObjectsTest : public testing_support::ObjectsTest {
 protected:
  LevelObjectsTest() {
    auto& binder = context.injectionBinder();
    binder.GetInstance<levels::LevelCompleting>()->AddListener([this] { ends.push_back("completing"); });
    binder.GetInstance<levels::LevelFailing>()->AddListener([this] { ends.push_back("failing"); });
    Step();  // the riders start
  }

  // Both riders are made by these initializers, before the constructor's body steps the world to
  // start them. They wait at z -10, short of the zones, and 3 units apart in x, so a test can send
  // one in and keep the other as a comparison.
  PlayerController& player = Rider<PlayerController>("Player", {0, 0, -10});
  BotController& bot = Rider<BotController>("Bot", {3, 0, -10});
  std::vector<std::string> ends;
};

TEST_F(LevelObjectsTest, ABoosterStartsAForwardBoostOnTheRiderEnteringIt) {
  auto& booster = Zone<AdditionalSpeedApplier>("Booster", {0, 0, 0});
  booster.additionalSpeed = {5, 1000, -1000, 10};
  MoveTo(player, 0);
  Step(2);
  EXPECT_FLOAT_EQ(player.physicalProperties->forwardAdditionalSpeed, 5);
  // The bot was never moved into the zone, so the boost must not reach it.
  EXPECT_FLOAT_EQ(bot.physicalProperties->forwardAdditionalSpeed, 0);
}

TEST_F(LevelObjectsTest, AFanDriftsTheRiderInsideItShowsThePushOnceAndLogsEachWay) {
  engine::ScopedLogCapture log;
  auto& fan = Zone<FanObstacle>("Fan", {0, 0, 0});
  fan.additionalSpeed.finalAdditionalSpeed = 30;
  // Counts the calls that show a side push, so a push shown again on each step inside the fan
  // would be noticed.
  auto& view = player.gameObject().AddComponent<testing_support::RecordingView>();
  player.characterView = &view;
  MoveTo(player, 0);
  Step();
  EXPECT_FLOAT_EQ(player.characterMovement->AdditionalSpeed(), 30);
  EXPECT_EQ(log->Texts(engine::LogLevel::Info), std::vector<std::string>{"OnEnter FanObstacle"});
  EXPECT_EQ(view.sidePushes, 1);  // shown once, as the push begins
  // Leaving the zone must take the drift back to 0 without showing a second push.
  MoveTo(player, 10);
  Step();
  EXPECT_FLOAT_EQ(player.characterMovement->AdditionalSpeed(), 0);
  EXPECT_EQ(view.sidePushes, 1);
  EXPECT_EQ(log->Texts(engine::LogLevel::Info), (std::vector<std::string>{"OnEnter FanObstacle", "OnExit FanObstacle"}));
}

TEST_F(LevelObjectsTest, ATrickZoneMakesTheRidersNextTakeOffATrick) {
  Zone<TrickPreparer>("Trick", {3, 0, 0});
  MoveTo(bot, 0);
  Step();
  EXPECT_TRUE(bot.IsOnAscent);
  EXPECT_FALSE(player.IsOnAscent);
}

TEST_F(LevelObjectsTest, AFailingVolumeStopsAndKillsAnyRider) {
  Zone<LevelFailingObstacle>("Abyss", {3, 0, 0});
  // Opened first, so that the closed state found below is the obstacle's doing and not the rider's
  // default.
  bot.SetCanChangeState(true);
  MoveTo(bot, 0);
  Step();
  EXPECT_FALSE(bot.CanChangeState());
  EXPECT_EQ(bot.gameObject().layer(), content::Layers::DeadCharacter);
  EXPECT_TRUE(ends.empty());  // only the player's death ends the race
}

TEST_F(LevelObjectsTest, ASolidFailingObstacleKillsWhatHitsIt) {
  LevelFailingObstacle* obstacle = nullptr;
  // The wall is solid, not a trigger, so the obstacle gets its contact through a collision source
  // on the same object.
  Built("Wall", [&](engine::GameObject& wall) {
    wall.SetLayer(content::Layers::Obstacle);
    wall.transform().SetPosition({0, 0, 0});
    wall.AddComponent<engine::BoxCollider>().SetSize({8, 4, 1});
    obstacle = &wall.AddComponent<LevelFailingObstacle>();
    obstacle->collisionSource = &wall.AddComponent<CollisionSource>();
  });
  // The wall is 1 unit deep, so its near face is at z -0.5 and the player starts 0.7 units before
  // it.
  MoveTo(player, -1.2f);
  Step();
  // The body has to be dynamic for the velocity to carry it into the wall.
  player.rigidbody->SetKinematic(false);  // flying into it
  player.rigidbody->SetVelocity({0, 0, 10});
  Step(5);
  EXPECT_EQ(ends, std::vector<std::string>{"failing"});
}

// The zone at z 20 has a trigger of its own and is also given the collision source of a wall at
// the origin. Hitting the wall must do nothing, while entering the zone must end the race, which
// shows that the trigger wins when both are set.
TEST_F(LevelObjectsTest, AFailingObstacleWithBothSourcesListensToItsTriggerAlone) {
  CollisionSource* wallSource = nullptr;
  Built("Wall", [&](engine::GameObject& wall) {
    wall.SetLayer(content::Layers::Obstacle);
    wall.AddComponent<engine::BoxCollider>().SetSize({8, 4, 1});
    wallSource = &wall.AddComponent<CollisionSource>();
  });
  Zone<LevelFailingObstacle>("Abyss", {0, 0, 20}, {8, 4, 1},
                             [&](LevelFailingObstacle& abyss) { abyss.collisionSource = wallSource; });
  MoveTo(player, -1.2f);
  Step();
  player.rigidbody->SetKinematic(false);  // flying into the wall: no death
  player.rigidbody->SetVelocity({0, 0, 10});
  Step(5);
  EXPECT_TRUE(ends.empty());
  // Kinematic again, so that the velocity left from the flight does not carry the player away from
  // where it is placed.
  player.rigidbody->SetKinematic(true);
  MoveTo(player, 20);
  Step();
  EXPECT_EQ(ends, std::vector<std::string>{"failing"});
}

struct EndCase {
  const char* name;
  bool finishFirst;
  const char* end;
};

class RaceEndTest : public LevelObjectsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RaceEndTest, WhicheverThePlayerTouchesFirstEndsTheRaceOnce) {
  // The expected winner stands at z 0 and the other one at z 10, so the player meets them in that
  // order.
  Zone<Finish>("Finish", {0, 0, GetParam().finishFirst ? 0.0f : 10.0f});
  Zone<LevelFailingObstacle>("Abyss", {0, 0, GetParam().finishFirst ? 10.0f : 0.0f});
  MoveTo(player, 0);
  Step();
  MoveTo(player, 10);
  // Thirty steps inside the second zone leave time for a late or repeated end, which would add
  // another entry to the list.
  Step(30);
  EXPECT_EQ(ends, std::vector<std::string>{GetParam().end});
  EXPECT_TRUE(player.IsEnd());
}

INSTANTIATE_TEST_SUITE_P(Orders, RaceEndTest,
                         ::testing::Values(EndCase{"FinishFirst", true, "completing"},
                                           EndCase{"FailFirst", false, "failing"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sources are fired by hand with a collider that has no body and with one whose body carries
// no rider. The objects must look for a rider before they act: the fan would otherwise log its
// entry, and the finish would end the race.
TEST_F(LevelObjectsTest, TouchesOfAColliderWithoutARiderOrWithoutABodyAreIgnored) {
  engine::ScopedLogCapture log;
  auto& fan = Zone<FanObstacle>("Fan", {20, 0, 0});
  fan.additionalSpeed.finalAdditionalSpeed = 30;
  auto& finish = Zone<Finish>("Finish", {40, 0, 0});
  auto& bare = world.Create("Bare").AddComponent<engine::BoxCollider>();
  engine::GameObject& crate = world.Create("Crate");
  auto& onBody = crate.AddComponent<engine::BoxCollider>();
  crate.AddComponent<engine::Rigidbody>().SetKinematic(true);
  for (engine::Collider* touching : {static_cast<engine::Collider*>(&bare), static_cast<engine::Collider*>(&onBody)})
    for (TriggerSource* source : {fan.triggerSource.Get(), finish.triggerSource.Get()}) {
      source->OnEnter.Dispatch(touching);
      source->OnExit.Dispatch(touching);
    }
  Step();
  EXPECT_TRUE(log->Entries().empty());
  EXPECT_TRUE(ends.empty());
}

class BoxesTest : public LevelObjectsTest {
 protected:
  // Builds a trigger with three boxes beyond it. They sit at x -1, 0 and 1 and at z 3, clear of
  // the trigger that ends at z 0.5, and start kinematic so that they stay put until the stack lets
  // them loose.
  BoxesTest() {
    Built("Boxes", [&](engine::GameObject& root) {
      root.SetLayer(content::Layers::LevelTrigger);
      auto& box = root.AddComponent<engine::BoxCollider>();
      box.SetSize({8, 4, 1});
      box.SetTrigger(true);
      stack = &root.AddComponent<Boxes>();
      stack->triggerSource = &root.AddComponent<TriggerSource>();
      stack->destroyTime = 1;
      for (int i = 0; i < 3; ++i) {
        engine::GameObject& one = world.Create("Box", &root.transform());
        one.SetLayer(content::Layers::Obstacle);
        one.transform().SetLocalPosition({static_cast<float>(i) - 1, 0, 3});
        one.AddComponent<engine::BoxCollider>();
        auto& made = one.AddComponent<Box>();
        made.rb = &one.AddComponent<engine::Rigidbody>();
        made.rb->SetKinematic(true);
        stack->boxes.emplace_back(made);
      }
    });
  }

  // True when each box has moved to layer 8 and its body is dynamic. One box that lacks either
  // makes it false, so a false result does not prove that the whole stack is untouched.
  bool Loose() const {
    for (const auto& box : stack->boxes)
      if (box->gameObject().layer() != 8 || box->rb->isKinematic()) return false;
    return true;
  }

  // The reference turns false once the stack is destroyed, which lets the test see it go.
  engine::Ref<Boxes> stack;
};

TEST_F(BoxesTest, ABotRidesThroughThePlayerSetsThemLooseOnceAndTheStackGoesLater) {
  MoveTo(bot, 0);
  Step();
  // The bot's ride must leave the stack active, or the player's touch after it would have no
  // effect.
  EXPECT_TRUE(stack->IsActive);
  EXPECT_FALSE(Loose());

  MoveTo(player, 0);
  Step();
  EXPECT_FALSE(stack->IsActive);
  EXPECT_TRUE(Loose());
  // A second touch starts no second countdown: the first one alone decides.
  MoveTo(player, -10);
  Step(10);
  MoveTo(player, 0);
  Step(34);  // 0.9 s after the first touch
  EXPECT_TRUE(stack);
  // Ten more steps of about 0.02 s pass the 1 s limit counted from the first touch, at about 1.1
  // s. A countdown restarted by the second touch would end at about 1.2 s, and the stack would
  // still be there.
  Step(10);
  EXPECT_FALSE(stack);
}

TEST_F(LevelObjectsTest, AnEditingAidIsSwitchedOffAsTheGameMakesIt) {
  engine::GameObject& aid = Built("Marker", [](engine::GameObject& object) { object.AddComponent<DisableOnPlayMode>(); });
  // No step is run in between: the object has to be off as soon as it is made, before it can take
  // part in a frame.
  EXPECT_FALSE(aid.activeSelf());
}

}  // namespace
}  // namespace race
