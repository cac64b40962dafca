/*
 * Checks what happens when a bot enters trigger zones carried by the player: which rider gains
 * speed, how a side push throws the bot, and how a pause kept on the player stops a second touch
 * from acting. The tests build zones on the player by hand, move the bot into them and count
 * frames. A frame here is one physics step of 0.02 s, so a pause of 0.1 s is still on after 4
 * further steps and over after 6.
 */
#include "race/objects/pusher.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "race/objects/fan_obstacle.h"
#include "tests/race/objects/objects_fixture.h"

namespace race {
namespace {

// The player at z = 0 with pusher zones 1 unit ahead (z 0.7 .. 1.7); a bot waits at z = -10 until
// it is brought into them at z = 1.5, where the player's own body does not reach it.
class PusherTest : public testing_support::ObjectsTest {
 protected:
  PusherTest() {
    // The first numbers differ, 4 against 7, so a test can tell whose settings an added speed came
    // from.
    player.physicalProperties->accelerationByForwardPush = {4, 1000, -1000, 10};
    bot.physicalProperties->accelerationByForwardPush = {7, 1000, -1000, 10};
    Step();  // the riders start
  }

  Pusher& PushZone(const std::string& name, PusherType type) {
    Pusher* made = nullptr;
    Built(
        name,
        [&](engine::GameObject& zone) {
          zone.SetLayer(content::Layers::Pusher);
          // Local to the player, so the zone travels with it, which the fan test relies on.
          zone.transform().SetLocalPosition({0, 0, 1.2f});
          auto& box = zone.AddComponent<engine::BoxCollider>();
          box.SetSize({1, 1, 1});
          box.SetTrigger(true);
          made = &zone.AddComponent<Pusher>();
          made->source = &zone.AddComponent<TriggerSource>();
          made->pusherType = type;
          made->hitParticles = &hit;
          made->playerController = &player;
        },
        &player.transform());
    return *made;
  }

  int Hits() const { return static_cast<int>(world.FindObjectsOfType<HitMark>().size()); }

  // What a hit's particles are made of here: a mark to count them by.
  struct HitMark : engine::Component {};
  engine::Template hit{"Hit", [](engine::GameObject& root) { root.AddComponent<HitMark>(); }};
  PlayerController& player = Rider<PlayerController>("Player", {0, 0, 0});
  BotController& bot = Rider<BotController>("Bot", {0, 0, -10});
};

TEST_F(PusherTest, AForwardZoneBoostsTheTouchedRiderAndABackZoneThePlayer) {
  PushZone("Front", PusherType::Forward);
  MoveTo(bot, 1.5f);
  Step(2);
  EXPECT_FLOAT_EQ(bot.physicalProperties->forwardAdditionalSpeed, 4);
  EXPECT_FLOAT_EQ(player.physicalProperties->forwardAdditionalSpeed, 0);
  EXPECT_EQ(Hits(), 1);

  Step(6);  // past the pause
  PushZone("Back", PusherType::Back);
  Step(2);
  // The 7 is the bot's setting, as the 4 above was the player's: the boosted rider takes its
  // number from the other one.
  EXPECT_FLOAT_EQ(player.physicalProperties->forwardAdditionalSpeed, 7);
  // The front zone still holds the bot but does not act again, or this would be 3.
  EXPECT_EQ(Hits(), 2);
}

TEST_F(PusherTest, TwoZonesTouchingWithinThePauseActOnceAndThePauseEndsAfterATenthOfASecond) {
  PushZone("Left", PusherType::Forward);
  PushZone("Right", PusherType::Forward);
  MoveTo(bot, 1.5f);
  Step();
  EXPECT_EQ(Hits(), 1);
  EXPECT_FALSE(player.CanPush);
  Step(4);  // 0.08 s
  EXPECT_FALSE(player.CanPush);
  // 0.12 s since the touch. The second zone still overlaps the bot, yet gets no late hit when the
  // pause ends.
  Step(2);
  EXPECT_TRUE(player.CanPush);
  EXPECT_EQ(Hits(), 1);
}

TEST_F(PusherTest, ASidePushKnocksTheRiderOffWithAnImpulseTurnedByItsAngles) {
  // Equal bounds leave the range a single value, so the push is exactly (2, 1, 0) before it is
  // turned.
  player.physicalProperties->minXPushForce = player.physicalProperties->maxXPushForce = 2;
  player.physicalProperties->minYPushForce = player.physicalProperties->maxYPushForce = 1;
  MoveTo(bot, 1.5f);
  Step(2);  // in place and at rest
  // Set to true first, so that the false expected below shows the push at work.
  bot.SetCanChangeState(true);
  PushZone("Side", PusherType::RightSide);
  Step();
  EXPECT_FALSE(bot.rigidbody->isKinematic());
  EXPECT_TRUE(bot.rigidbody->useGravity());
  EXPECT_FALSE(bot.CanChangeState());
  // Upright and unturned, the z turn of 90 degrees takes (2, 1, 0) to (-1, 2, 0).
  const engine::Vector3 velocity = bot.rigidbody->velocity() * bot.rigidbody->mass();
  EXPECT_NEAR(velocity.x, -1, 0.01);
  // The wider margin in y leaves room for the gravity that the push has just switched on.
  EXPECT_NEAR(velocity.y, 2, 0.25);
  EXPECT_NEAR(velocity.z, 0, 0.01);
}

TEST_F(PusherTest, AnUnknownTypeIsOnlyAWarningAndThePauseStillStarts) {
  engine::ScopedLogCapture log;
  PushZone("Odd", static_cast<PusherType>(7));
  MoveTo(bot, 1.5f);
  Step();
  EXPECT_EQ(log->Texts(engine::LogLevel::Warning), std::vector<std::string>{"Not set pusher type for Odd"});
  EXPECT_FALSE(player.CanPush);
  EXPECT_EQ(Hits(), 1);
  Step(6);
  EXPECT_TRUE(player.CanPush);
}

TEST_F(PusherTest, ThePauseEndsEvenWhenItsZoneIsGone) {
  Pusher& zone = PushZone("Front", PusherType::Forward);
  MoveTo(bot, 1.5f);
  Step();
  // The zone goes while the pause is running. If the pause depended on the zone's life, the player
  // could not push again.
  world.Destroy(zone.gameObject());
  Step(6);
  EXPECT_TRUE(player.CanPush);
}

TEST_F(PusherTest, APusherZoneIsNoRiderToTheLevelsObjects) {
  engine::ScopedLogCapture log;
  PushZone("Front", PusherType::Forward);
  Zone<FanObstacle>("Fan", {0, 0, 20}, {8, 4, 4},
                    [](FanObstacle& fan) { fan.additionalSpeed.finalAdditionalSpeed = 30; });
  // The fan covers z 18 to 22, the player's body 19.5 to 20.5 and its zone 20.7 to 21.7.
  MoveTo(player, 20);  // body and zone inside the fan
  Step();
  EXPECT_FLOAT_EQ(player.characterMovement->AdditionalSpeed(), 30);
  // The whole list is compared, so a second entry raised by the pusher zone would fail here.
  EXPECT_EQ(log->Texts(engine::LogLevel::Info), std::vector<std::string>{"OnEnter FanObstacle"});
}

}  // namespace
}  // namespace race
