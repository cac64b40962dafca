#include "race/bots/bot_rotation.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/spline/spline_path.h"
#include "tests/race/bots/bots_fixture.h"

namespace race {
namespace {

// Two straight roads: the first across the world along +x at z 120, the last along +z at x 30.
// The bot takes off at (10, 5, 100), facing +z and rolled as in the air: its local x is vertical.
class BotRotationTest : public testing_support::BotsTest {
 protected:
  BotRotationTest() {
    root->transform().SetPositionAndRotation({10, 5, 100}, engine::Quaternion::Euler(0, 0, -90));
    level.roads = {first, last};
    levelView.roads = &level;
    Frame();  // the roads start
  }

  RoadView& MakeRoad(const char* name, std::vector<engine::Vector3> points) {
    engine::GameObject& road = world.CreateInScene(name, world.persistentScene());
    world.Create("Spline", &road.transform()).AddComponent<engine::SplinePath>().SetControlPoints(std::move(points));
    return road.AddComponent<RoadView>();
  }
  // The yaw, in degrees, of the part's facing once the late step has played the turn out.
  float FacingYawAfterTakeOff() {
    rotation.SetActive(true);
    Frame();
    const engine::Vector3 facing = rotation.transform().forward();
    return std::atan2(facing.x, facing.z) * engine::Mathf::Rad2Deg;
  }
  static float YawTowards(const engine::Vector3& from, const engine::Vector3& to) {
    return std::atan2(to.x - from.x, to.z - from.z) * engine::Mathf::Rad2Deg;
  }

  RoadView& first = MakeRoad("First", {{-50, 0, 120}, {50, 0, 120}});
  RoadView& last = MakeRoad("Last", {{30, 0, 50}, {30, 0, 150}});
  RoadView& elsewhere = MakeRoad("Elsewhere", {{-50, 0, 0}, {-50, 0, 100}});
  LevelRoads level;
};

TEST_F(BotRotationTest, HasTheBotsDefaults) {
  BotRotation fresh;
  EXPECT_EQ(fresh.rotationSpeed, 0.5f);
  EXPECT_EQ(fresh.rotationRatio, 1);
  EXPECT_EQ(fresh.aheadDistance, 10);
}

TEST_F(BotRotationTest, ATakingOffBotTurnsTowardsAPointAheadOnTheNextRoad) {
  struct Case {
    const char* name;
    RoadView* lastRoad;
    engine::Vector3 aim;  // aheadDistance beyond the next road's point closest to the bot
  };
  const Case cases[] = {
      {"from the first road: the next one", &first, {30, 0, 110}},
      {"from the last road: along that same road", &last, {30, 0, 110}},
      {"before any road: the first", nullptr, {20, 0, 120}},
      {"from a road of no level: the first", &elsewhere, {20, 0, 120}},
  };
  const engine::Vector3 takeOff = rotation.transform().position();
  for (const auto& c : cases) {
    rotation.SetActive(false);
    rotation.transform().SetLocalRotation(engine::Quaternion::Identity());
    rotation.LastRoad = c.lastRoad;
    const RoadView* next = level.GetNextRoad(c.lastRoad);
    const auto point = rotation.GetTargetPoint(*next);
    ASSERT_TRUE(point) << c.name;
    EXPECT_NEAR((*point - c.aim).Magnitude(), 0, 0.05) << c.name;
    EXPECT_NEAR(FacingYawAfterTakeOff(), YawTowards(takeOff, c.aim), 0.2) << c.name;
  }
}

TEST_F(BotRotationTest, TheTurnIsTheYawDifferenceAboutTheLocalXAxis) {
  rotation.LastRoad = first;  // aims at (30, 0, 110): 63.4 degrees to the right of +z
  rotation.SetActive(true);
  const float yaw = YawTowards(rotation.transform().position(), {30, 0, 110});
  const engine::Quaternion expected = engine::Quaternion::AngleAxis(-yaw, engine::Vector3::Right());
  EXPECT_NEAR(std::abs(engine::Quaternion::Dot(rotation.TargetRotation(), expected)), 1, 1e-4);
}

TEST_F(BotRotationTest, WithNothingToAimAtTheTargetStays) {
  struct Case {
    const char* name;
    bool withLevel;
    bool withRoads;
    bool withPath;
  };
  const Case cases[] = {
      {"no level", false, true, true},
      {"a level without roads", true, false, true},
      {"a next road without its path", true, true, false},
  };
  RoadView& bare = world.CreateInScene("Bare", world.persistentScene()).AddComponent<RoadView>();
  const engine::Quaternion before = rotation.TargetRotation();
  for (const auto& c : cases) {
    LevelRoads roads;
    if (c.withRoads) roads.roads = {c.withPath ? engine::Ref<RoadView>(first) : engine::Ref<RoadView>(bare)};
    levelView.roads = c.withLevel ? &roads : nullptr;
    rotation.SetActive(false);
    rotation.SetActive(true);
    EXPECT_EQ(rotation.TargetRotation(), before) << c.name;
  }
}

}  // namespace
}  // namespace race
