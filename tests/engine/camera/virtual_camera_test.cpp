#include <cmath>

#include "tests/engine/camera/camera_fixture.h"
#include "tests/engine/math/math_matchers.h"

namespace engine {
namespace {

// A virtual camera following (and maybe looking at) a target of its own.
class VirtualCameraTest : public testing_support::CameraTest {
 protected:
  VirtualCameraTest()
      : target(world.Create("Target").transform()), view(MakeVirtual("View", {0, 0, 0})) {}

  Transform& target;
  VirtualCamera& view;
};

TEST_F(VirtualCameraTest, FollowingWithDampingClosesTheGapExponentially) {
  view.SetFollow(&target);
  view.SetFollowOffset({0, 2, -5});
  view.SetDamping(0.5f);
  Frame();
  EXPECT_THAT(view.transform().position(), IsNear(Vector3(0, 2, -5), 1e-5f))
      << "a new target is jumped to";

  target.SetPosition({10, 0, 0});
  Frame();
  const float gapAfterOneFrame = 10 * std::exp(-1.0f / 60 / 0.5f);
  EXPECT_THAT(view.transform().position(), IsNear(Vector3(10 - gapAfterOneFrame, 2, -5), 1e-3f));
  Frame(29);  // half a second: one time constant
  EXPECT_THAT(view.transform().position(), IsNear(Vector3(10 - 10 / std::exp(1.0f), 2, -5), 1e-3f));
  Frame(270);
  EXPECT_THAT(view.transform().position(), IsNear(Vector3(10, 2, -5), 1e-3f));
  EXPECT_THAT(cameraPosition(), IsNear(view.transform().position(), 1e-5f));
}

TEST_F(VirtualCameraTest, OffsetAndDampingAreInTheTargetsFrame) {
  target.SetRotation(Quaternion::Euler(0, 90, 0));  // the target faces +x; its right is -z
  view.SetFollow(&target);
  view.SetFollowOffset({0, 0, -5});  // behind it
  view.SetDamping({0, 0, 1});        // lags along the target's forward only
  Frame();
  EXPECT_THAT(view.transform().position(), IsNear(Vector3(-5, 0, 0), 1e-5f));

  target.SetPosition({0, 0, -3});  // sideways for the target: no damping
  Frame();
  EXPECT_THAT(view.transform().position(), IsNear(Vector3(-5, 0, -3), 1e-4f));

  target.SetPosition({10, 0, -3});  // ahead for the target: damped
  Frame();
  const float lag = 10 * std::exp(-1.0f / 60);
  EXPECT_THAT(view.transform().position(), IsNear(Vector3(5 - lag, 0, -3), 1e-3f));
}

TEST_F(VirtualCameraTest, ANewFollowTargetIsJumpedToAndALostOneLeavesTheCameraInPlace) {
  view.SetFollow(&target);
  view.SetDamping(1);
  Frame();
  auto& other = world.Create("Other");
  other.transform().SetPosition({0, 0, 40});
  view.SetFollow(&other.transform());
  Frame();
  EXPECT_THAT(view.transform().position(), IsNear(Vector3(0, 0, 40), 1e-5f));

  world.Destroy(other);
  Frame();
  EXPECT_EQ(view.follow(), nullptr);
  Frame();
  EXPECT_THAT(view.transform().position(), IsNear(Vector3(0, 0, 40), 1e-5f));
}

TEST_F(VirtualCameraTest, LookingAtATargetPointsTheForwardAtItWithoutRoll) {
  target.SetPosition({3, 4, 12});
  view.SetLookAt(&target);
  Frame();
  const Quaternion rotation = view.transform().rotation();
  EXPECT_THAT(rotation * Vector3::Forward(), IsNear(Vector3(3, 4, 12) / 13, 1e-5f));
  EXPECT_NEAR((rotation * Vector3::Right()).y, 0, 1e-5f);
  EXPECT_GT((rotation * Vector3::Up()).y, 0);
  EXPECT_THAT(camera->transform().rotation(), TurnsLike(rotation));

  // Following one object while looking at another: the look is taken from the new place.
  auto& rider = world.Create("Rider");
  rider.transform().SetPosition({0, 0, 12});
  view.SetFollow(&rider.transform());
  view.SetFollowOffset({0, 4, -4});
  Frame();
  EXPECT_THAT(view.transform().forward(), IsNear(Vector3(0.6f, 0, 0.8f), 1e-5f));
}

}  // namespace
}  // namespace engine
