/*
 * Checks how a rider's root is carried along a road's spline path: its speed at different frame
 * rates, where and how often it stops, how it snaps onto a path, and what happens when it is
 * restarted, stopped or loses the path. The usual order is to lay a road, run a frame so that the
 * road has its path, place the root, call SetOn and then StartMoving. Distances are in units along
 * the path, and time() is the fraction of its length. Margins of about one physics step appear
 * throughout, because the distance grows in steps of 0.02 s.
 */
#include "race/path/path_follower.h"

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "core/di/injection_binder.h"
#include "engine/log/capture.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/transform.h"
#include "levels/level_signals.h"
#include "race/path/physical_properties.h"
#include "race/steering/character_movement.h"
#include "tests/race/path/road_fixture.h"

namespace race {
namespace {

// A rider's root as the follower sees it: a kinematic body, its speeds, the follower, and a
// movement part carrying the bottom anchor.
class PathFollowerTest : public testing_support::RoadWorldTest {
 protected:
  PathFollowerTest() {
    context.injectionBinder().Bind<levels::LevelStarted>().ToSingleton();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    follower.rb = body;
    follower.physicalProperties = properties;
    follower.bottomAnchor = anchor;
  }

  // The root at `position`, on `road`'s path, following it from a frame of `frameSeconds`.
  void RideFrom(RoadView& road, const engine::Vector3& position, double frameSeconds = 1.0 / 60) {
    // The length of this frame matters too, since the first step in StartMoving is taken on its
    // time.
    Frame(frameSeconds);  // the road takes its path
    root.transform().SetPosition(position);
    // SetOn looks for the place on the path from where the root stands, so the root has to be
    // positioned first.
    follower.SetOn(*road.Path());
    follower.StartMoving();
  }

  engine::GameObject& root = world.Create("Rider");
  engine::Rigidbody& body = root.AddComponent<engine::Rigidbody>();
  PhysicalProperties& properties = root.AddComponent<PhysicalProperties>();
  PathFollower& follower = root.AddComponent<PathFollower>();
  // The movement part hangs under the root and the anchor under the movement part, so a snap of
  // the root shifts both. That is why SetOn hands back the anchor's earlier placement.
  engine::GameObject& movementPart = world.Create("Movement", &root.transform());
  CharacterMovement& movement = movementPart.AddComponent<CharacterMovement>();
  engine::GameObject& anchor = world.Create("Bottom anchor", &movementPart.transform());
};

// The expected speed is the road speed of 15 plus the boost: 15 + 5 = 20, and 15 - 20 = -5, which
// rides backwards.
struct SpeedCase {
  double framesPerSecond;
  float startZ;        // metres along a road from z 0 to 200
  float boost;         // forwardAdditionalSpeed
  float unitsPerSecond;

  friend std::ostream& operator<<(std::ostream& out, const SpeedCase& c) {
    return out << c.framesPerSecond << " fps from z " << c.startZ << " with a boost of " << c.boost;
  }
};

class PathFollowerSpeedTest : public PathFollowerTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(PathFollowerSpeedTest, AdvancesAtTheRoadSpeedPlusTheBoostWhateverTheFrameRate) {
  const SpeedCase& c = GetParam();
  properties.forwardAdditionalSpeed = c.boost;
  RoadView& road = MakeRoad(0, 200);
  RideFrom(road, {0, 0, c.startZ}, 1 / c.framesPerSecond);
  const float frameSeconds = static_cast<float>(1 / c.framesPerSecond);
  const float started = follower.distanceTravelled();
  // The first step runs at once on the frame's time; then one step per physics step (0.02 s).
  EXPECT_NEAR(started, c.startZ + c.unitsPerSecond * frameSeconds, 0.01);

  Run(2, 1 / c.framesPerSecond);
  // The steps that fit into the 2 seconds can be one more or one fewer, so the margin is one step:
  // 15 * 0.02 = 0.3 units at the plain speed.
  const float step = std::abs(c.unitsPerSecond) * 0.02f;
  EXPECT_NEAR(follower.distanceTravelled() - started, 2 * c.unitsPerSecond, step + 0.01);
  // The road is 200 units long, so 30 units travelled read as a time of 0.15.
  EXPECT_NEAR(follower.time(), follower.distanceTravelled() / 200, 1e-5);
  // The root trails the step just issued by at most one step.
  EXPECT_NEAR(root.transform().position().z, follower.distanceTravelled(), step + 0.01);
  EXPECT_NEAR(root.transform().position().y, 0, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Rates, PathFollowerSpeedTest,
                         ::testing::Values(SpeedCase{30, 0, 0, 15}, SpeedCase{60, 0, 0, 15},
                                           SpeedCase{144, 0, 0, 15}, SpeedCase{60, 0, 5, 20},
                                           SpeedCase{60, 100, -20, -5}));

TEST_F(PathFollowerTest, StopsPastNinetyNinePercentRaisingOnStopOnceAndStaysAtTheLastPoint) {
  RoadView& road = MakeRoad(0, 100);
  int stops = 0;
  auto connection = follower.OnStop.Connect([&stops] { ++stops; });
  // From 95 the end mark at 99 is 4 units off, about 0.27 s at 15 units per second, well within
  // the second that follows.
  RideFrom(road, {0, 0, 95});
  EXPECT_FALSE(follower.IsEnd());
  EXPECT_FLOAT_EQ(follower.Length(), 100);

  Run(1);
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(follower.IsEnd());
  const float last = follower.distanceTravelled();
  EXPECT_GT(last, 99);
  // The check comes after a step, so the rider can pass the mark by up to one step of 0.3 units,
  // to 99.3.
  EXPECT_LE(last, 99 + 15 * 0.02f + 1e-3f);
  Run(1);
  // Another second brings no second OnStop and no further distance.
  EXPECT_EQ(stops, 1);
  EXPECT_FLOAT_EQ(follower.distanceTravelled(), last);
  EXPECT_NEAR(root.transform().position().z, last, 1e-3);
}

TEST_F(PathFollowerTest, AThrowingStopListenerStillEndsTheFollowing) {
  engine::ScopedLogCapture log;
  RoadView& road = MakeRoad(0, 100);
  auto connection = follower.OnStop.Connect([] { throw std::runtime_error("listener fault"); });
  RideFrom(road, {0, 0, 98});
  // One unit is left to the end mark, so the listener throws early in this half second and the
  // next one shows whether the routine lives on.
  Run(0.5);
  const float last = follower.distanceTravelled();
  Run(0.5);
  EXPECT_TRUE(follower.IsEnd());
  EXPECT_FLOAT_EQ(follower.distanceTravelled(), last);
  int logged = 0;
  for (const auto& entry : log->Entries()) logged += entry.text.find("listener fault") != std::string::npos;
  // A routine that kept running after the throw would call the listener again and log it more than
  // once.
  EXPECT_EQ(logged, 1);
}

TEST_F(PathFollowerTest, ARunningPathBelowItsEndAtTheStartIsRiddenBackToTheStartPoint) {
  properties.forwardAdditionalSpeed = -45;  // 30 units per second backwards
  RoadView& road = MakeRoad(0, 100);
  RideFrom(road, {0, 0, 10});
  Run(1);
  // After one second the distance is about 10 - 30 = -20, a time near -0.2. The time is not held
  // at 0, while the root stays at the path's first point.
  EXPECT_LT(follower.time(), 0);
  EXPECT_NEAR(root.transform().position().z, 0, 1e-4);
}

TEST_F(PathFollowerTest, SetOnSnapsTheRootAtOnceAndHandsBackTheAnchorSoTheSidewaysOffsetStays) {
  RoadView& road = MakeRoad(0, 100);
  Frame();
  // 2 units to the side and slightly above the path, so the snap has an offset to lose and the
  // compensation one to restore.
  root.transform().SetPosition({2, 0.05f, 40});
  const engine::Vector3 anchorBefore = anchor.transform().position();
  const engine::Quaternion anchorRotationBefore = anchor.transform().rotation();

  const PathFollower::AnchorPlacement before = follower.SetOn(*road.Path());
  // The nearest path point is at z 40 of 100, hence a time of 0.4.
  EXPECT_NEAR(follower.time(), 0.4, 1e-4);
  EXPECT_NEAR(follower.distanceTravelled(), 40, 1e-2);
  EXPECT_NEAR(engine::Vector3::Distance(root.transform().position(), {0, 0, 40}), 0, 1e-4);
  EXPECT_NEAR(engine::Quaternion::Angle(root.transform().rotation(), road.Path()->RotationAt(0.4f)), 0, 1e-3);
  EXPECT_NEAR(engine::Vector3::Distance(before.position, anchorBefore), 0, 1e-5);
  EXPECT_NEAR(engine::Quaternion::Angle(before.rotation, anchorRotationBefore), 0, 1e-3);

  // The root has moved to the middle of the road and taken its children along; this puts the
  // movement part back where it was in the world.
  movement.CompensateParentShift(before.position);
  EXPECT_NEAR(engine::Vector3::Distance(movementPart.transform().position(), {2, 0.05f, 40}), 0, 1e-4);
  // The path frame's up is across the road: the offset is all in the local y.
  EXPECT_NEAR(std::abs(movementPart.transform().localPosition().y), 2, 1e-4);
  // The target has to move with the part, or steering would pull the rider back across the road.
  EXPECT_NEAR(movement.TargetPosition().y, movementPart.transform().localPosition().y, 1e-6);
}

TEST_F(PathFollowerTest, StartingAgainReplacesTheRoutineAndStoppingHoldsTheRider) {
  RoadView& road = MakeRoad(0, 200);
  RideFrom(road, {0, 0, 0});
  // Two routines side by side would cover 30 units in the next second instead of 15.
  follower.StartMoving();
  // Read after the second start, because each start takes a step at once.
  const float started = follower.distanceTravelled();
  Run(1);
  EXPECT_NEAR(follower.distanceTravelled() - started, 15, 0.31);

  follower.StopMoving();
  const float stopped = follower.distanceTravelled();
  Run(1);
  EXPECT_FLOAT_EQ(follower.distanceTravelled(), stopped);
}

TEST_F(PathFollowerTest, WithoutAPathOrOnceItIsGoneNothingMoves) {
  // No SetOn has been called yet, so the start finds no path and must do nothing.
  follower.StartMoving();
  Run(0.5);
  EXPECT_EQ(follower.distanceTravelled(), 0);
  EXPECT_EQ(follower.Length(), 0);

  RoadView& road = MakeRoad(0, 200);
  RideFrom(road, {0, 0, 0});
  // The path goes with its road while the routine is running. The follower must notice this at its
  // next step, keep its distance and report a length of 0.
  world.DestroyImmediate(road.gameObject());
  const float left = follower.distanceTravelled();
  Run(0.5);
  EXPECT_EQ(follower.distanceTravelled(), left);
  EXPECT_EQ(follower.Length(), 0);
}

}  // namespace
}  // namespace race
