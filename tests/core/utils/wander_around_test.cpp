/*
 * Checks a component that lets an object drift and turn around the place where it stood. The
 * fixture puts one object at a known home; the tests start and stop the wandering, run the world
 * frame by frame, and compare the local position and rotation with home or with a place set on the
 * way.
 */
#include <gtest/gtest.h>

#include "core/utils/wander_around.h"
#include "engine/loop/clock.h"
#include "engine/math/quaternion.h"
#include "engine/scene/world.h"

namespace core {
namespace {

class WanderAroundTest : public ::testing::Test {
 protected:
  WanderAroundTest() {
    // The constructor body runs after the members are built, so the object already stands at home
    // when the component is added.
    object.transform().SetLocalPosition(home);
    wander = &object.AddComponent<WanderAround>();
  }
  void RunFor(double seconds) {
    for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) world.loop().Tick();
  }
  engine::Vector3 Position() const { return object.transform().localPosition(); }

  engine::ManualClock clock;
  engine::World world{clock, 5};
  engine::Scene& scene = world.scenes().CreateScene("Test");
  engine::GameObject& object = world.Create("Duck");
  const engine::Vector3 home{10, 2, -4};
  WanderAround* wander = nullptr;
};

TEST_F(WanderAroundTest, DriftsWithinItsAmplitudesAroundWhereItStood) {
  wander->StartWandering();
  bool moved = false;
  for (int second = 0; second < 60; ++second) {
    RunFor(1);
    // With an amplitude of 0.2, noise that begins at -0.2 and later reaches 0.2 lies 0.4 from
    // where it started; the small extra allows for rounding.
    const engine::Vector3 offset = Position() - home;
    // The base takes the noise at the start off the place, so the drift spans twice the amplitude.
    EXPECT_LE(std::abs(offset.x), 0.4f + 1e-4f);
    EXPECT_LE(std::abs(offset.y), 0.4f + 1e-4f);
    EXPECT_LE(std::abs(offset.z), 0.4f + 1e-4f);
    // A single look might catch the object at home, so one difference among the sixty is enough.
    moved = moved || !(Position() == home);
  }
  EXPECT_TRUE(moved);
  EXPECT_FALSE(object.transform().localRotation() == engine::Quaternion::Identity());
}

TEST_F(WanderAroundTest, StandsStillUntilStartedAndAfterStopped) {
  RunFor(5);
  EXPECT_EQ(Position(), home);
  wander->StartWandering();
  RunFor(5);
  wander->StopWandering();
  const engine::Vector3 stopped = Position();
  RunFor(5);
  // Stopping leaves the object where the drift had brought it, with no return to home.
  EXPECT_EQ(Position(), stopped);
}

// Something else moved it: it wanders around the new place instead of snapping back.
TEST_F(WanderAroundTest, AnObjectMovedByAnotherKeepsWanderingWhereItWasPut) {
  wander->StartWandering();
  RunFor(2);
  const engine::Vector3 elsewhere{-50, 7, 30};
  object.transform().SetLocalPosition(elsewhere);
  const engine::Quaternion turned = engine::Quaternion::Euler(0, 90, 0);
  object.transform().SetLocalRotation(turned);
  for (int second = 0; second < 20; ++second) {
    RunFor(1);
    // Up to 0.4 on each of three axes makes a length of at most 0.4 times the root of 3, about
    // 0.693, hence the limit of 0.7.
    EXPECT_LE((Position() - elsewhere).Magnitude(), 0.7f);  // twice the amplitude, at most, on each axis
    EXPECT_LT(engine::Quaternion::Angle(object.transform().localRotation(), turned), 25.0f);
  }
}

}  // namespace
}  // namespace core
