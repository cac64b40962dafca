#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "core/di/context.h"
#include "engine/loop/clock.h"
#include "engine/math/vector3.h"
#include "engine/physics/colliders.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/spline/spline_path.h"
#include "race/path/road_view.h"

namespace race::testing_support {

constexpr int kRoadLayer = 8;  // "Road"

// A world on a manual clock with a context and a "Road" layer, where straight roads along z are
// laid: a RoadView whose spline path runs at y = 0 and whose solid surfaces (boxes 8 wide, their
// tops at y = 0) sit on a grandchild, as an area's road meshes do.
class RoadWorldTest : public ::testing::Test {
 protected:
  struct Surface {
    float fromZ, toZ;  // metres
  };

  RoadWorldTest() {
    world.scenes().CreateScene("Test");
    world.layers().SetName(kRoadLayer, "Road");
    context.AttachTo(world);
  }

  // A road whose path runs from `fromZ` to `toZ` at x = `x`, surfaced where `surfaces` say; it
  // takes its path at the next frame.
  RoadView& MakeRoad(float fromZ, float toZ, const std::vector<Surface>& surfaces, float x = 0) {
    engine::GameObject& road = world.Create("Road");
    road.SetLayer(kRoadLayer);
    engine::GameObject& spline = world.Create("Path", &road.transform());
    spline.AddComponent<engine::SplinePath>().SetControlPoints({{x, 0, fromZ}, {x, 0, toZ}});
    engine::GameObject& mesh = world.Create("Mesh", &road.transform());
    for (const Surface& surface : surfaces) AddSurface(mesh, x, surface);
    return road.AddComponent<RoadView>();
  }
  RoadView& MakeRoad(float fromZ, float toZ) { return MakeRoad(fromZ, toZ, {{fromZ, toZ}}); }

  // A solid box on the road layer, under `parent`, with its top at y = 0.
  engine::GameObject& AddSurface(engine::GameObject& parent, float x, const Surface& surface) {
    engine::GameObject& box = world.Create("Surface", &parent.transform());
    box.SetLayer(kRoadLayer);
    box.transform().SetPosition({x, -0.5f, (surface.fromZ + surface.toZ) / 2});
    box.AddComponent<engine::BoxCollider>().SetSize({8, 1, surface.toZ - surface.fromZ});
    return box;
  }

  void Frame(double seconds = 1.0 / 60) {
    clock.Advance(seconds);
    world.loop().RunFrame();
  }
  // Frames of `frameSeconds` for `seconds` in all.
  void Run(double seconds, double frameSeconds = 1.0 / 60) {
    const int frames = static_cast<int>(seconds / frameSeconds + 0.5);
    for (int i = 0; i < frames; ++i) Frame(frameSeconds);
  }

  engine::ManualClock clock;
  engine::World world{clock};
  di::Context context;
};

}  // namespace race::testing_support
