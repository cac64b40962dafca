/*
 * Checks how a rider switches between riding a road and flying. On the ground the body is
 * kinematic, the path follower carries it and the movement part is active; in the air the body is
 * dynamic, a flight routine sets its velocity and the rotation part is active instead. Each switch
 * closes a lock for half a second, during which the ground under the rider is not acted on. The
 * tests place a rider, open the race and then count the ground and air moves its view was asked
 * for.
 */
#include "race/riders/character_controller.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "tests/race/riders/rider_fixture.h"

namespace race {
namespace {

using testing_support::Rider;
using testing_support::RiderTest;

template <class Controller>
class RiderStateTest : public RiderTest {
 protected:
  // The follow or fly camera is live and aims at the player's anchor for it.
  void ExpectCamera(Rider<Controller>& rider, CameraType type) {
    // The branch not taken is never instantiated, so the bot's controller need not have the camera
    // anchors named here.
    if constexpr (std::is_same_v<Controller, PlayerController>) {
      EXPECT_EQ(cameras->CurrentCameraType(), type);
      const auto& anchor = type == CameraType::Follow ? rider.controller.moveCameraAnchor : rider.controller.flyCameraAnchor;
      EXPECT_EQ(Camera(type).cm->follow(), &anchor->transform());
      EXPECT_EQ(Camera(type).cm->lookAt(), &anchor->transform());
    } else {
      EXPECT_EQ(cameras->CurrentCameraType(), CameraType::Start);  // bots leave the cameras alone
    }
  }
};

using Controllers = ::testing::Types<PlayerController, BotController>;
// Each TYPED_TEST below runs once for the player and once for the bot. The base class depends on
// the type, so its members are reached through this->.
TYPED_TEST_SUITE(RiderStateTest, Controllers);

TYPED_TEST(RiderStateTest, TakesItsStartRoadInTheFirstOpenFrame) {
  RoadView& road = this->MakeRoad(0, 100);
  auto& rider = this->template MakeRider<TypeParam>({0, 0, 10}, &road);
  this->PlaceAndOpen(rider);

  EXPECT_TRUE(rider.body.isKinematic());
  EXPECT_TRUE(rider.controller.WasOnRoad());
  EXPECT_TRUE(rider.movement.IsActive());
  EXPECT_FALSE(rider.rotation.IsActive());
  EXPECT_EQ(rider.rotation.LastRoad.Get(), &road);
  // One ground move for taking the road. The same count after a second of riding shows that
  // staying on the road does not land again.
  EXPECT_EQ(rider.view.groundMoves, 1);
  this->ExpectCamera(rider, CameraType::Follow);

  const float started = rider.follower.distanceTravelled();
  this->Run(1);
  EXPECT_NEAR(rider.follower.distanceTravelled() - started, 15, 0.31);
  EXPECT_EQ(rider.view.groundMoves, 1);
  EXPECT_EQ(rider.view.airMoves, 0);
}

TYPED_TEST(RiderStateTest, TakesOffAtOnceWhenNoRoadIsUnderIt) {
  auto& rider = this->template MakeRider<TypeParam>({50, 5, 0});
  // Set beforehand, so that the false expected below shows the take-off clearing it.
  rider.controller.IsOnAscent = true;
  this->PlaceAndOpen(rider);

  EXPECT_FALSE(rider.body.isKinematic());
  EXPECT_FALSE(rider.controller.WasOnRoad());
  EXPECT_TRUE(rider.rotation.IsActive());
  EXPECT_FALSE(rider.movement.IsActive());
  EXPECT_EQ(rider.view.airMoves, 1);
  EXPECT_TRUE(rider.view.lastTrick);
  EXPECT_FALSE(rider.controller.IsOnAscent);
  this->ExpectCamera(rider, CameraType::Fly);
  this->Run(0.5);
  EXPECT_NEAR(rider.body.velocity().z, 15, 1e-3);  // the flight routine sets it every frame
  EXPECT_EQ(rider.view.airMoves, 1);
  EXPECT_EQ(rider.view.groundMoves, 0);
}

// A rider let go over nothing, in the air.
class FlightTest : public RiderTest {
 protected:
  Rider<BotController>& rider = MakeRider<BotController>({50, 20, 0});
};

TEST_F(FlightTest, FliesAlongItsAnchorsFacingAt15AndFallsUnderItsOwnGravityUpTo13) {
  PlaceAndOpen(rider);
  const engine::Vector3 start = rider.root.transform().position();
  Run(1);
  // The fall gains 6 units per second each second, so it would reach 13 after about 2.2 s; the 2.5
  // s flown in all are past that.
  EXPECT_NEAR(rider.body.velocity().y, -6, 0.11);
  EXPECT_NEAR(rider.body.velocity().x, 0, 1e-4);
  EXPECT_NEAR(rider.body.velocity().z, 15, 1e-4);
  EXPECT_NEAR(rider.root.transform().position().z - start.z, 15, 0.31);
  EXPECT_NEAR(rider.root.transform().position().x - start.x, 0, 1e-3);

  Run(1.5);
  EXPECT_FLOAT_EQ(rider.body.velocity().y, -13);  // held at the cap
  Frame();
  EXPECT_FLOAT_EQ(rider.body.velocity().y, -13);
  // Turning the anchor bends the flight from the next frame on.
  rider.anchor.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
  // A quarter turn about y takes the facing from z to x, so the 15 moves over to x while the
  // falling speed is kept.
  Frame();
  EXPECT_NEAR(rider.body.velocity().x, 15, 1e-3);
  EXPECT_NEAR(rider.body.velocity().z, 0, 1e-3);
  EXPECT_FLOAT_EQ(rider.body.velocity().y, -13);
}

TEST_F(FlightTest, AGroundHitWithoutARoadSetsTheFlagsButTakesNoRoadAndTheFlightGoesOn) {
  PlaceAndOpen(rider);
  Run(0.6);  // the take-off's lock has opened
  ASSERT_TRUE(rider.controller.CanChangeState());
  const engine::Vector3 below = rider.anchor.transform().position();
  engine::GameObject& ground = world.Create("Ground");
  // The box is 1 high and centred 0.6 below the anchor, so its top lies 0.1 under it. It is on the
  // road layer, but no RoadView stands above it.
  AddSurface(ground, below.x, {below.z - 2, below.z + 20}).transform().SetPosition({below.x, below.y - 0.6f, below.z + 9});
  Frame();

  EXPECT_TRUE(rider.controller.WasOnRoad());
  EXPECT_TRUE(rider.movement.IsActive());
  EXPECT_FALSE(rider.rotation.IsActive());
  EXPECT_EQ(rider.view.groundMoves, 0);
  EXPECT_EQ(rider.follower.Length(), 0);  // no path taken
  // The flags say ground, but without a road the body stays dynamic and the flight routine keeps
  // driving it.
  EXPECT_FALSE(rider.body.isKinematic());
  const float vertical = rider.body.velocity().y;
  Frame();
  EXPECT_NEAR(rider.body.velocity().z, 15, 1e-3);
  // Still falling faster, so the hit has not ended the rider's own gravity.
  EXPECT_LT(rider.body.velocity().y, vertical);
}

TEST_F(FlightTest, LandingOnARoadTakesItAndKeepsTheSidewaysOffset) {
  RoadView& road = MakeRoad(5, 100);
  Frame();
  // The road starts 5 units ahead, reached in about 0.33 s at 15 units per second. Falling 1 unit
  // takes about 0.58 s, so the rider comes down on the surface and not in front of it.
  Rider<BotController>& lander = MakeRider<BotController>({1.5f, 1, 0});
  PlaceAndOpen(lander);  // off the road's start: it takes off
  ASSERT_EQ(lander.view.airMoves, 1);
  while (!lander.controller.WasOnRoad() && clock.Now() < 2) Frame();
  // The loop above also ends at 2 s on the clock, so a landing that fails shows up in the checks
  // below instead of hanging the test.
  const engine::Vector3 landedAt = lander.movementPart.transform().position();

  EXPECT_TRUE(lander.body.isKinematic());
  EXPECT_EQ(lander.view.groundMoves, 1);
  EXPECT_EQ(lander.rotation.LastRoad.Get(), &road);
  EXPECT_NEAR(lander.follower.Length(), 95, 0.01);
  // The root goes to the middle of the road, and the movement part keeps the 1.5 units to the
  // side.
  EXPECT_NEAR(lander.root.transform().position().x, 0, 1e-3);
  EXPECT_NEAR(landedAt.x, 1.5f, 1e-3);
  Run(0.5);
  // The path frame's up runs across the road, so the sideways offset is found in the local y.
  EXPECT_NEAR(std::abs(lander.movementPart.transform().localPosition().y), 1.5f, 1e-3);
  EXPECT_NEAR(lander.movementPart.transform().position().x, 1.5f, 1e-3);
  EXPECT_GT(lander.follower.distanceTravelled(), 7);
}

// A rider on a road whose surface has a 1-unit gap 6 units ahead of its start.
class LockTest : public RiderTest {
 protected:
  // Road and rider are built before this body runs, so the frame gives the road its path ahead of
  // any test.
  LockTest() { Frame(); }

  RoadView& road = MakeRoad(0, 100, {{0, 20}, {21, 100}});
  Rider<BotController>& rider = MakeRider<BotController>({0, 0, 14}, &road);
};

// At 15 units per second the gap begins after 6 / 15 = 0.4 s and is passed after 7 / 15 = 0.47 s,
// all inside the lock of 0.5 s. A longer lead or a wider gap would let the lock open over nothing.
TEST_F(LockTest, ALeaveAndReturnDuringTheLockIsNeverSeen) {
  PlaceAndOpen(rider);
  ASSERT_EQ(rider.view.groundMoves, 1);
  while (rider.anchor.transform().position().z < 20.3f && clock.Now() < 2) Frame();
  const engine::Transform& anchor = rider.anchor.transform();
  // Proves that the anchor really has no surface under it; otherwise the checks that follow would
  // hold without testing the lock.
  ASSERT_FALSE(engine::Physics::Of(world).Raycast(anchor.position(), anchor.right(), 0.5f, rider.controller.roadLayer))
      << "over the gap";
  EXPECT_FALSE(rider.controller.CanChangeState());
  EXPECT_TRUE(rider.controller.WasOnRoad());
  EXPECT_TRUE(rider.movement.IsActive());

  Run(0.5);  // the lock opens over the road again
  EXPECT_TRUE(rider.controller.CanChangeState());
  EXPECT_EQ(rider.view.groundMoves, 1);
  // A take-off over the gap would have left an air move here and a second ground move after it.
  EXPECT_EQ(rider.view.airMoves, 0);
  EXPECT_TRUE(rider.body.isKinematic());
  EXPECT_TRUE(rider.controller.WasOnRoad());
}

struct LockCase {
  const char* name;
  float timeScale;
  bool stopDuringLock;
  bool reopens;
};

// A rider on a plain road.
class LockOpeningTest : public RiderTest, public ::testing::WithParamInterface<LockCase> {
 protected:
  LockOpeningTest() { Frame(); }

  RoadView& road = MakeRoad(0, 100);
  Rider<BotController>& rider = MakeRider<BotController>({0, 0, 10}, &road);
};

TEST_P(LockOpeningTest, OpensAfterHalfASecondOfRealTimeUnlessTheRiderWasStopped) {
  const LockCase& c = GetParam();
  PlaceAndOpen(rider);
  // A scale of 0 stops game time while the clock runs on, so the lock has to count real time to
  // open.
  world.time().SetTimeScale(c.timeScale);
  if (c.stopDuringLock) rider.controller.Stop();
  // With those 2 frames the lock has run 0.5 - 0.001 = 0.499 s, just short of opening.
  clock.Advance(0.5 - 2.0 / 60 - 0.001);  // the open frame and this one have run 2 frames
  world.loop().RunFrame();
  EXPECT_FALSE(rider.controller.CanChangeState());
  Run(0.5);
  // A stop during the lock outlasts it: the lock's end must not give a stopped rider its state
  // changes back.
  EXPECT_EQ(rider.controller.CanChangeState(), c.reopens);
}

// The names become part of the test names, so they have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, LockOpeningTest,
                         ::testing::Values(LockCase{"Reopens", 1, false, true},
                                           LockCase{"ReopensWhileTheGameIsPaused", 0, false, true},
                                           LockCase{"AStoppedRiderStaysStopped", 1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LockTest, AKilledRiderOverARoadDoesNotRideOnOnceTheLockEnds) {
  PlaceAndOpen(rider);
  rider.controller.Stop();
  rider.controller.Die();
  // Read after the stop; any later growth would mean that the end of the lock had put the rider
  // back on the road beneath it.
  const float stoppedAt = rider.follower.distanceTravelled();
  Run(1);
  EXPECT_FLOAT_EQ(rider.follower.distanceTravelled(), stoppedAt);
  EXPECT_EQ(rider.view.groundMoves, 1);
  EXPECT_EQ(rider.view.airMoves, 0);
}

TEST_F(LockTest, ARiderDestroyedDuringTheLockLeavesNothingBehind) {
  PlaceAndOpen(rider);
  world.DestroyImmediate(rider.root);
  // No value is compared. The second runs past the end of the lock, and the test passes if nothing
  // reaches for the destroyed rider and fails.
  Run(1);
}

}  // namespace
}  // namespace race
