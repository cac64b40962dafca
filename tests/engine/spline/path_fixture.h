#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/clock.h"
#include "engine/scene/world.h"
#include "engine/spline/spline_path.h"

namespace engine::testing_support {

// A world with one loaded scene in which each test lays its paths.
class PathTest : public ::testing::Test {
 protected:
  PathTest() { world.scenes().CreateScene("Test"); }

  SplinePath& MakePath(std::vector<Vector3> points,
                       float spacing = SplinePath::kDefaultVertexSpacing) {
    auto& path = world.Create("Road").AddComponent<SplinePath>();
    path.SetControlPoints(std::move(points), spacing);
    return path;
  }

  // A road that winds left and right across x while heading along z: 15 control points, about
  // 145 m, so its closest-point search walks a deep tree; its bends are gentle enough for a
  // 6 m wide road.
  static std::vector<Vector3> WindingRoad() {
    std::vector<Vector3> points;
    for (int i = 0; i < 15; ++i) points.emplace_back(i % 2 == 0 ? 0.0f : 3.0f, 0.0f, 10.0f * i);
    return points;
  }

  ManualClock clock;
  World world{clock};
};

}  // namespace engine::testing_support
