/*
 * Checks how extra speed given to a rider changes over time. A forward boost ramps the rider's one
 * forward speed to a target, holds it and ramps it back, frame by frame, while a side speed is
 * added to the movement part at once. The tests apply a boost, run frames up to moments counted
 * from that call, and compare the speed there with worked values.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "race/path/additional_speed.h"
#include "race/riders/bot_controller.h"
#include "tests/race/riders/rider_fixture.h"

namespace race {
namespace {

using testing_support::Rider;
using testing_support::RiderTest;

// Boosts run per frame whatever the rider does, so the rider here stays placed.
class ForwardBoostTest : public RiderTest {
 protected:
  float Speed() const { return rider.properties.forwardAdditionalSpeed; }
  // Frames up to `seconds` after the boost was applied.
  void RunTo(double seconds) {
    while (clock.Now() - appliedAt < seconds - 1e-6) Frame();
  }
  void Apply(const AdditionalSpeed& settings) {
    // RunTo counts from this moment, not from its own last call: RunTo(0.25) followed by
    // RunTo(0.6) runs only 0.35 s more.
    appliedAt = clock.Now();
    rider.controller.ApplyForwardAdditionalSpeed(settings);
  }

  Rider<BotController>& rider = MakeRider<BotController>({50, 5, 0});
  double appliedAt = 0;
};

struct BoostCase {
  const char* name;
  AdditionalSpeed settings;
  int trails;
  float atOnce, at025, at06, at2;  // the boosted speed right away and 0.25, 0.6 and 2 s later
};

class ForwardBoostCaseTest : public ForwardBoostTest, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(ForwardBoostCaseTest, RampsToItsTargetHoldsItAndRampsBack) {
  const BoostCase& c = GetParam();
  Apply(c.settings);
  EXPECT_EQ(rider.view.trails, c.trails);
  constexpr float kFrameStep = 10.0f / 60;  // what a rate of 10 changes in one frame
  EXPECT_NEAR(Speed(), c.atOnce, kFrameStep + 1e-4);
  RunTo(0.25);
  // Mid-ramp the value depends on how many steps have run, so two steps (0.33) are allowed. On the
  // plateau and after the end the speed sits on its target, so those checks are exact.
  EXPECT_NEAR(Speed(), c.at025, 2 * kFrameStep);
  RunTo(0.6);
  EXPECT_FLOAT_EQ(Speed(), c.at06);
  RunTo(2);
  EXPECT_FLOAT_EQ(Speed(), c.at2);
}

// In the first case 5 at a rate of 10 takes 0.5 s, the hold lasts another 0.5 s and the way back
// 0.5 s: 2.5 at 0.25 s, 5 at 0.6 s, and 0 again well before 2 s.
INSTANTIATE_TEST_SUITE_P(
    Boosts, ForwardBoostCaseTest,
    ::testing::Values(BoostCase{"Accelerates", {5, 10, -10, 0.5f}, 1, 0, 2.5f, 5, 0},
                      BoostCase{"Decelerates", {-5, -10, 10, 0.5f}, 0, 0, -2.5f, -5, 0},
                      BoostCase{"ARateOfTheWrongSignJumpsToTheTarget", {5, -10, -10, 10}, 1, 5, 5, 5, 5},
                      BoostCase{"ARateOfZeroNeverGetsThere", {5, 0, -10, 0}, 1, 0, 0, 0, 0},
                      BoostCase{"NoTargetShowsNoTrail", {0, 10, -10, 0}, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ForwardBoostTest, TwoBoostsRunSideBySideOnTheOneSpeed) {
  const AdditionalSpeed boost{5, 10, -10, 1};
  Apply(boost);
  rider.controller.ApplyForwardAdditionalSpeed(boost);
  EXPECT_EQ(rider.view.trails, 2);
  // Six frames pass here but seven steps are expected: 7 * 20 / 60 is about 2.33.
  RunTo(0.1);
  // Both add their rate every frame: twice as fast as one.
  EXPECT_NEAR(Speed(), 2 * 10 * (0.1f + 1.0f / 60), 0.01);
  RunTo(0.5);
  // The two boosts share the speed and also its limit: it stops at 5, not at 10.
  EXPECT_FLOAT_EQ(Speed(), 5);
  RunTo(3);
  EXPECT_FLOAT_EQ(Speed(), 0);
}

TEST_F(ForwardBoostTest, ABoostEndsWithItsRider) {
  Apply({5, 10, -10, 1});
  world.DestroyImmediate(rider.root);
  // Nothing is read from the rider after its destruction; the test is that the frames still run
  // through.
  RunTo(0.5);
}

TEST_F(ForwardBoostTest, SideSpeedsAddUpOnTheMovementPart) {
  rider.controller.ApplySideAdditionalSpeed(3);
  rider.controller.ApplySideAdditionalSpeed(-1.5f);
  EXPECT_FLOAT_EQ(rider.movement.AdditionalSpeed(), 1.5f);
  rider.controller.ApplySideAdditionalSpeed(-1.5f);
  EXPECT_FLOAT_EQ(rider.movement.AdditionalSpeed(), 0);
}

}  // namespace
}  // namespace race
