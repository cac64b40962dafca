/*
 * Checks how a road finds the spline path below it and measures it. The search happens in the
 * first frame and not on creation, so the tests run a frame before they ask for the path. The
 * length is stored at that moment, while the path itself is looked at anew and reads as null once
 * it is destroyed.
 */
#include "race/path/road_view.h"

#include <gtest/gtest.h>

#include "core/di/context.h"
#include "engine/log/capture.h"
#include "engine/loop/clock.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace race {
namespace {

class RoadViewTest : public ::testing::Test {
 protected:
  RoadViewTest() { context.AttachTo(world); }

  // A road whose path, 30 units long, lies on a grandchild of the road's object.
  RoadView& MakeRoad() {
    // This fixture creates no scene of its own, so the road is put into the persistent one.
    engine::GameObject& road = world.CreateInScene("Road", world.persistentScene());
    engine::GameObject& segment = world.Create("Segment", &road.transform());
    engine::GameObject& spline = world.Create("Spline", &segment.transform());
    spline.AddComponent<engine::SplinePath>().SetControlPoints({{0, 0, 0}, {0, 0, 10}, {0, 0, 30}});
    return road.AddComponent<RoadView>();
  }
  void Frame() {
    clock.Advance(1.0 / 60);
    world.loop().RunFrame();
  }

  engine::ManualClock clock;
  engine::World world{clock};
  di::Context context;
};

TEST_F(RoadViewTest, TakesThePathAmongItsChildrenAndKeepsTheLengthItHadAtTheStart) {
  RoadView& road = MakeRoad();
  // Nothing is known before the first frame, so callers have to expect null here.
  EXPECT_EQ(road.Path(), nullptr);
  Frame();
  engine::SplinePath* path = road.Path();
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->gameObject().name(), "Spline");
  EXPECT_NEAR(road.Length(), 30, 0.01);

  // The path now measures 50 units, but the road goes on reporting the 30 it took at the start.
  path->SetControlPoints({{0, 0, 0}, {0, 0, 50}});
  Frame();
  EXPECT_NEAR(road.Length(), 30, 0.01);
}

TEST_F(RoadViewTest, ARoadWithoutAPathIsLoggedAndHasNoLength) {
  // The capture has to be open before the frame in which the road searches and logs.
  engine::ScopedLogCapture log;
  RoadView& road = world.CreateInScene("Bare road", world.persistentScene()).AddComponent<RoadView>();
  Frame();
  EXPECT_EQ(road.Path(), nullptr);
  EXPECT_EQ(road.Length(), 0);
  EXPECT_TRUE(log->Contains("The road 'Bare road' has no spline path among its children"));
}

TEST_F(RoadViewTest, APathDestroyedBeforeItsRoadIsNoLongerGiven) {
  RoadView& road = MakeRoad();
  Frame();
  world.DestroyImmediate(road.Path()->gameObject());
  EXPECT_EQ(road.Path(), nullptr);
}

}  // namespace
}  // namespace race
