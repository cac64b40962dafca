/*
 * Checks how a bot dodges sideways on a road that runs along world z, where the part's local y
 * lies across the road. A look ahead that meets an obstacle picks the farthest free lane as
 * TargetY; TargetPosition then slides towards it a step each frame, and the part follows while it
 * is active. Some tests call single steps directly, others activate the part and let the clock run
 * through the whole chain. Obstacles live in the shared world, so looping tests clear them after
 * each case or they would block lanes in the next.
 */
#include "race/bots/bot_movement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/log/capture.h"
#include "tests/race/bots/bots_fixture.h"

namespace race {
namespace {

using BotMovementTest = testing_support::BotsTest;

TEST_F(BotMovementTest, HasTheBotsDefaultsAndHalfItsBoxAcrossTheRoad) {
  BotMovement fresh;
  EXPECT_EQ(fresh.distanceBetweenObstacleRays, 1);
  EXPECT_EQ(fresh.rayAmount, 5);
  EXPECT_EQ(fresh.rayLength, 10);
  EXPECT_FLOAT_EQ(fresh.secondsBetweenObstacleChecks, 0.2f);
  EXPECT_EQ(fresh.positionRatio, 1);
  // This part was never started and has no box, so its half width is still zero.
  EXPECT_EQ(fresh.PlayerHalfWidth(), 0);
  EXPECT_FLOAT_EQ(movement.PlayerHalfWidth(), 0.25f);  // the box's local y lies along world x
}

// The width comes from the world bounds, so scale and rotation count. A 0.6 wide box scaled by 2
// gives 0.6; turned by 90 degrees, the depth of 3 lies along x and gives 1.5; a unit box at 45
// degrees spans 1.41421 and gives 0.70711.
TEST_F(BotMovementTest, TheHalfWidthIsHalfTheBoxsWorldBoundsAlongX) {
  struct Case {
    engine::Vector3 size;
    engine::Quaternion rotation;  // world
    engine::Vector3 scale;
    float halfWidth;
  };
  const Case cases[] = {
      {{0.6f, 1, 2}, engine::Quaternion::Identity(), {1, 1, 1}, 0.3f},
      {{0.6f, 1, 2}, engine::Quaternion::Identity(), {2, 1, 1}, 0.6f},
      {{1, 1, 3}, engine::Quaternion::Euler(0, 90, 0), {1, 1, 1}, 1.5f},
      {{1, 1, 1}, engine::Quaternion::Euler(0, 45, 0), {1, 1, 1}, 0.70711f},
  };
  for (const auto& c : cases) {
    engine::GameObject& other = world.CreateInScene("Other bot", world.persistentScene());
    other.transform().SetRotation(c.rotation);
    other.transform().SetLocalScale(c.scale);
    auto& box = other.AddComponent<engine::BoxCollider>();
    box.SetSize(c.size);
    auto& part = world.Create("Movement", &other.transform()).AddComponent<BotMovement>();
    Configure(part);
    // Configure has just handed over the fixture's box, so this one must replace it before the
    // frame in which the part starts.
    part.obstacleCollider = box;
    Frame();
    EXPECT_NEAR(part.PlayerHalfWidth(), c.halfWidth, 1e-4) << c.halfWidth;
    world.DestroyImmediate(other);
  }
}

TEST_F(BotMovementTest, ABotWithoutItsBoxLooksFromItsMiddleAndSaysSo) {
  // Must exist before the frame below, in which the part starts and logs its message.
  engine::ScopedLogCapture log;
  auto& part = world.Create("Movement", &root->transform()).AddComponent<BotMovement>();
  Frame();
  EXPECT_EQ(part.PlayerHalfWidth(), 0);
  EXPECT_TRUE(log->Contains("The bot 'Movement' has no obstacle collider: it looks ahead from its middle only"));
}

TEST_F(BotMovementTest, ALookAheadRaySeesWhatStandsOnTheObstacleLayersWithinItsLength) {
  struct Case {
    float ahead;  // units from the bot to the obstacle's middle; it is 1 deep
    bool trigger;
    int layer;
    bool hit;
  };
  // The reach is measured to the near face, half a unit before the middle: 10.4 puts it at 9.9,
  // inside the ray's length of 10, and 10.6 puts it at 10.1, just outside.
  const Case cases[] = {
      {5, false, kObstacleLayer, true},
      {10.4f, false, kObstacleLayer, true},  // its near face within 10
      {10.6f, false, kObstacleLayer, false},
      {5, true, kObstacleLayer, true},  // a volume on the layer counts too
      {5, false, 0, false},
      {-3, false, kObstacleLayer, false},  // behind
  };
  for (const auto& c : cases) {
    engine::GameObject& obstacle = Block(0, c.ahead);
    obstacle.SetLayer(c.layer);
    obstacle.GetComponent<engine::BoxCollider>()->SetTrigger(c.trigger);
    EXPECT_EQ(movement.CheckForHit(OnRoad(0)), c.hit) << c.ahead << " " << c.trigger << " " << c.layer;
    // The obstacle reaches from height 0 to 2, so this higher ray must miss it even in the rows
    // where the first ray hits.
    EXPECT_FALSE(movement.CheckForHit(OnRoad(0) + engine::Vector3(0, 1.5f, 0)));  // over it: 2.5 up
    ClearObstacles();
  }
}

// Lane k lies at (k - (rayAmount - 1) / 2) * spacing. For 4.5 rays the first is at -3.5 / 2 =
// -1.75 and k runs from 0 to 4, so the last is at 2.25 and the fan is no longer centred.
TEST_F(BotMovementTest, TheLanesSpanTheRoadEvenlyAroundItsCentreLine) {
  struct Case {
    float rayAmount;
    float spacing;
    std::vector<float> lanes;
  };
  const Case cases[] = {
      {5, 1, {-2, -1, 0, 1, 2}},
      {3, 2, {-2, 0, 2}},
      {4.5f, 1, {-1.75f, -0.75f, 0.25f, 1.25f, 2.25f}},  // k < 4.5 makes five
      {1, 1, {0}},
  };
  // Behind the fan's line, so the part stands on no lane and every lane scores.
  movement.transform().SetLocalPosition({0, 0, -3});
  for (const auto& c : cases) {
    movement.rayAmount = c.rayAmount;
    movement.distanceBetweenObstacleRays = c.spacing;
    std::vector<engine::GameObject*> blocks;
    for (float lane : c.lanes) blocks.push_back(&Block(lane));
    EXPECT_FALSE(movement.CheckForFreeSpace()) << c.rayAmount;  // no lane beyond these
    for (std::size_t open = 0; open < c.lanes.size(); ++open) {
      // Deactivating one block opens exactly one lane, so the result can only be that lane; it is
      // switched back on before the next is tried.
      blocks[open]->SetActive(false);
      const auto lane = movement.CheckForFreeSpace();
      ASSERT_TRUE(lane) << c.rayAmount << " " << c.lanes[open];
      EXPECT_FLOAT_EQ(lane->offset, c.lanes[open]);
      // The point is a world position on the root's line, not on that of the part, which was moved
      // 3 units back.
      EXPECT_NEAR((lane->point - OnRoad(c.lanes[open])).Magnitude(), 0, 1e-4);
      blocks[open]->SetActive(true);
    }
    ClearObstacles();
  }
}

// The distance is measured from the bot's own place, and on a tie the lower lane wins. At 0.5 with
// 0 and 1 blocked, the free lanes -2, -1 and 2 are 2.5, 1.5 and 1.5 away, so -2 is chosen.
TEST_F(BotMovementTest, TheBotHeadsForTheFreeLaneFarthestFromItOrKeepsItsLane) {
  struct Case {
    const char* name;
    float at;
    std::initializer_list<float> blocked;
    float targetY;
  };
  const Case cases[] = {
      {"own lane blocked: the lower of the two farthest", 0, {0}, -2},
      {"at one edge", 2, {2}, -2},
      {"at the other edge", -2, {-2}, 2},
      {"the farthest blocked", 0, {0, -2}, 2},
      {"between lanes", 0.5f, {0, 1}, -2},
      {"every lane blocked: keeps its lane", 1, {-2, -1, 0, 1, 2}, 1},
      {"only its own lane free: keeps it", 0, {-2, -1, 1, 2}, 0},
  };
  for (const auto& c : cases) {
    // Comes before the calculation, since the bot's place decides which lane is farthest, and it
    // also clears the target left by the previous row.
    PlaceAt(c.at);
    BlockLanes(c.blocked);
    movement.CalculateTargetPosition();
    EXPECT_NEAR(movement.TargetY(), c.targetY, 1e-5) << c.name;
    ClearObstacles();
  }
}

TEST_F(BotMovementTest, ARidingBotSeesAnObstacleAheadAndSlidesIntoTheFarthestFreeLane) {
  Block(0, 8);
  movement.SetActive(true);
  RunFor(0.15f);
  EXPECT_EQ(movement.TargetY(), 0);  // the first look comes after 0.2 s
  RunFor(0.1f);
  EXPECT_EQ(movement.TargetY(), -2);
  // Half a second is 30 frames of 0.1 units, enough for the 2 units to the lane.
  RunFor(0.5f);
  EXPECT_NEAR(movement.transform().localPosition().y, -2, 0.1 + 1e-4);
  // The slide must change only the place across the road, not the height or the place along it.
  EXPECT_NEAR((movement.transform().position() - OnRoad(movement.transform().localPosition().y)).Magnitude(), 0, 1e-4);
  EXPECT_LT(view.bent, 0);  // leaned the way it slid
  const float settled = movement.TargetPosition().y;
  RunFor(1);
  // Once within a tenth of the lane the target has to rest, not swing around it.
  EXPECT_EQ(movement.TargetPosition().y, settled);
}

TEST_F(BotMovementTest, EitherSideOfTheBotSeeingAnObstacleMakesItDodge) {
  struct Case {
    float offset;  // of a 0.4 wide obstacle, from the bot's middle; the bot is 0.5 across
    bool dodges;
  };
  // An obstacle at 0.25 covers 0.05 to 0.45: a ray from the middle would miss it, but one from the
  // bot's side at 0.25 hits. At 0.6 it covers 0.4 to 0.8 and clears both.
  const Case cases[] = {{-0.25f, true}, {0.25f, true}, {-0.6f, false}, {0.6f, false}};
  movement.SetActive(true);
  for (const auto& c : cases) {
    PlaceAt(0);
    Block(c.offset, 5, 0.4f);
    // Longer than the 0.2 s between looks, so a look falls within it.
    RunFor(0.25f);
    // A dodge from the middle heads for an edge lane 2 units away, while a bot that saw nothing
    // keeps 0, so 1 separates the two.
    EXPECT_EQ(std::abs(movement.TargetY()) > 1, c.dodges) << c.offset;
    ClearObstacles();
    RunFor(0.5f);  // past any half-second wait
  }
}

TEST_F(BotMovementTest, ABotWithEveryLaneBlockedKeepsItsLaneAndNeverHeadsForTheOrigin) {
  BlockLanes({-2, -1, 0, 1, 2});
  // Off the centre line, so that a target falling back to zero would show.
  PlaceAt(1);
  movement.SetActive(true);
  RunFor(2);
  EXPECT_NEAR(movement.TargetY(), 1, 1e-5);
  EXPECT_NEAR((movement.transform().position() - OnRoad(1)).Magnitude(), 0, 1e-4);
  EXPECT_EQ(view.bent, 0);
}

TEST_F(BotMovementTest, AfterAHitTheNextLookComesHalfASecondAndOnePeriodLater) {
  Block(0);
  movement.sideMoveSpeed = 0;  // stays at 0, so every look hits
  movement.SetActive(true);
  while (movement.TargetY() == 0) Frame();
  const float firstLook = seconds;
  EXPECT_GT(firstLook, 0.2);  // one period after the part's start, in the first frame
  EXPECT_LE(firstLook, 0.2 + 2 * kFrameSeconds + 1e-4);
  Block(-2);  // the next look turns to the other edge
  while (movement.TargetY() == -2 && seconds < 5) Frame();
  // The loop above gives up at 5 s, so a look that never comes fails here instead of hanging the
  // test.
  EXPECT_EQ(movement.TargetY(), 2);
  EXPECT_NEAR(seconds - firstLook, 0.5 + 0.2, kFrameSeconds + 1e-4);
}

TEST_F(BotMovementTest, AnInactiveBotNeitherLooksNorMovesButItsTargetKeepsSliding) {
  Block(0);
  RunFor(1);
  EXPECT_EQ(movement.TargetY(), 0);  // no look while off the road

  movement.CalculateTargetPosition();  // as a look just before take-off would
  RunFor(0.5f);
  EXPECT_NEAR(movement.TargetPosition().y, -2, 0.1 + 1e-4);
  // The part itself has stayed put while its target slid about 2 units away; the frame after
  // activation closes that gap at once.
  EXPECT_EQ(movement.transform().localPosition().y, 0);
  movement.SetActive(true);  // landing: the part takes the slid target
  Frame();
  EXPECT_NEAR(movement.transform().localPosition().y, -2, 0.1 + 1e-4);
}

TEST_F(BotMovementTest, TheSlideIsAFixedStepAFrameThatStopsWithinATenthOfTheLane) {
  struct Case {
    float at;
    float freeLane;
    float targetAfterAFrame;
    float bend;  // bend input in the frame: 100 towards the slide's side
  };
  const Case cases[] = {
      {-1.95f, -2, -1.95f, 0},
      {-1.85f, -2, -1.95f, -100},
      {1.85f, 2, 1.95f, 100},
      {1.95f, 2, 1.95f, 0},
      {0, -2, -0.1f, -100},
  };
  for (const auto& c : cases) {
    // With every other lane blocked, the choice of lane is forced and only the slide is under
    // test.
    for (float lane : {-2.0f, -1.0f, 0.0f, 1.0f, 2.0f})
      if (lane != c.freeLane) Block(lane);
    PlaceAt(c.at);
    movement.CalculateTargetPosition();
    EXPECT_EQ(movement.TargetY(), c.freeLane) << c.at;
    // The view adds up its bend inputs over all rows, so only the difference gives this frame's
    // input.
    const float bendBefore = view.bent;
    Frame();
    EXPECT_NEAR(movement.TargetPosition().y, c.targetAfterAFrame, 1e-5) << c.at;
    EXPECT_NEAR(view.bent - bendBefore, c.bend, 1e-5) << c.at;
    ClearObstacles();
  }
}

TEST_F(BotMovementTest, AFanMovesNoBot) {
  movement.SetActive(true);
  movement.SetAdditionalSpeed(30);
  // No obstacle stands on the road, so a sideways move here could come only from the added speed.
  RunFor(1);
  EXPECT_EQ(movement.TargetPosition().y, 0);
  EXPECT_EQ(movement.transform().localPosition().y, 0);
}

TEST_F(BotMovementTest, ALandingBotKeepsTheSidewaysPlaceItLandsOnAndARestartSettlesWhereItIs) {
  BlockLanes({0});
  movement.CalculateTargetPosition();
  ASSERT_EQ(movement.TargetY(), -2);
  // Replaces the lane at -2 chosen above, which belonged to the place before the shift.
  PlaceAt(0.7f);  // the landing's shift onto the next road
  EXPECT_NEAR(movement.TargetY(), 0.7f, 1e-5);
  movement.SetActive(true);
  // Shorter than one look period, so no new lane can be chosen before the check.
  RunFor(0.1f);
  EXPECT_NEAR(movement.transform().localPosition().y, 0.7f, 1e-5);

  // Chooses -2 again, 2.7 units away, but no frame runs to slide towards it, so the restart must
  // drop that lane and take the place already reached.
  movement.CalculateTargetPosition();
  movement.SetActive(false);
  movement.SetActive(true);  // a fresh start from the target it has now
  EXPECT_FLOAT_EQ(movement.TargetY(), movement.TargetPosition().y);
}

TEST_F(BotMovementTest, ABotDestroyedWhileItsLookAheadWaitsLeavesNothingBehind) {
  struct Case {
    const char* name;
    float after;
  };
  // Within the first period, and within the half second after a hit.
  const Case cases[] = {{"period", 0.1f}, {"after a hit", 0.4f}};
  for (const auto& c : cases) {
    engine::GameObject& bot = world.CreateInScene("Doomed bot", world.persistentScene());
    // Stands where the fixture's bot does, so the block at offset 0 is in its way too.
    bot.transform().SetPositionAndRotation(kRootPosition, RoadFrame());
    auto& part = world.Create("Movement", &bot.transform()).AddComponent<BotMovement>();
    Configure(part);
    Frame();
    part.SetActive(true);
    Block(0);
    // At 0.1 s the first look is still pending. At 0.4 s it has come at about 0.2 s and hit the
    // block, and the wait after it would last until about 0.7 s.
    RunFor(c.after);
    world.DestroyImmediate(bot);
    RunFor(1);  // under ASan: no routine resumes into the freed part
    ClearObstacles();
  }
}

}  // namespace
}  // namespace race
