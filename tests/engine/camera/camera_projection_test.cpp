/*
 * Checks the mapping from world points to pixels on a portrait screen of 1080 by 1920. Each case
 * poses the real camera and projects one point, without running a frame, so no virtual camera
 * takes part. A separate test covers the plane through the camera, where the depth is zero.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "tests/engine/camera/camera_fixture.h"

namespace engine {
namespace {

using testing_support::CameraTest;

struct ProjectionCase {
  const char* name;
  Vector3 cameraPosition, cameraEuler;
  float fieldOfView;
  Vector3 world;
  // Pixels count from the bottom left, and z is the distance along the view, negative behind the
  // camera. For BottomLeftQuarter the half height at depth 10 is 10 and the half width 5.625, so
  // the point lies halfway to both edges: 540 - 270 and 960 - 480.
  Vector3 expected;  // on the 1080 x 1920 px screen
};

class ProjectionTest : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(ProjectionTest, WorldToScreenPoint) {
  const ProjectionCase& c = GetParam();
  camera->transform().SetPosition(c.cameraPosition);
  camera->transform().SetEulerAngles(c.cameraEuler);
  camera->SetFieldOfView(c.fieldOfView);
  const Vector3 screen = camera->WorldToScreenPoint(c.world, {1080, 1920});
  EXPECT_NEAR(screen.x, c.expected.x, 1e-2f);
  EXPECT_NEAR(screen.y, c.expected.y, 1e-2f);
  EXPECT_NEAR(screen.z, c.expected.z, 1e-4f);
}

// With a 90 degree view the screen's top edge is as high as the point is far; the side edges
// are 1080 / 1920 of that.
INSTANTIATE_TEST_SUITE_P(
    Points, ProjectionTest,
    ::testing::Values(
        ProjectionCase{"AheadIsTheCentre", {0, 0, 0}, {0, 0, 0}, 60, {0, 0, 10}, {540, 960, 10}},
        ProjectionCase{"TopEdge", {0, 0, 0}, {0, 0, 0}, 90, {0, 10, 10}, {540, 1920, 10}},
        ProjectionCase{"RightEdge", {0, 0, 0}, {0, 0, 0}, 90, {5.625f, 0, 10}, {1080, 960, 10}},
        ProjectionCase{"BottomLeftQuarter", {0, 0, 0}, {0, 0, 0}, 90, {-2.8125f, -5, 10}, {270, 480, 10}},
        ProjectionCase{"MovedAndTurnedCamera", {0, 2, -10}, {0, 90, 0}, 90, {10, 7, -10}, {540, 1440, 10}},
        ProjectionCase{"LeftIsLeftWhenTurned", {0, 0, 0}, {0, 90, 0}, 90, {10, 0, 5.625f}, {0, 960, 10}},
        ProjectionCase{"BehindHasNegativeDepth", {0, 0, 0}, {0, 0, 0}, 60, {0, 0, -5}, {540, 960, -5}}),
    [](const ::testing::TestParamInfo<ProjectionCase>& info) { return info.param.name; });

// A perspective divide by a depth of 0 would give infinities; the result must stay finite and keep
// its direction.
TEST_F(CameraTest, APointOnTheCamerasPlaneProjectsToFiniteNumbers) {
  const Vector3 screen = camera->WorldToScreenPoint({1, 1, 0}, {1080, 1920});
  EXPECT_TRUE(std::isfinite(screen.x));
  EXPECT_TRUE(std::isfinite(screen.y));
  EXPECT_FLOAT_EQ(screen.z, 0);
  EXPECT_GT(screen.x, 1080);  // far off to the right and the top
  EXPECT_GT(screen.y, 1920);
}

}  // namespace
}  // namespace engine
