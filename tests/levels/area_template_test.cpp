/*
 * Checks how an AreaTemplate turns AreaData into game objects: a root carrying a PrefabArea, with
 * one child per road that holds an AreaRoad and a SplinePath. The same constant data feeds the
 * template and the expected values, so the scene is compared with what it was built from. The
 * fixture gives each test a fresh world with a scene and a parent object to instantiate under.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/clock.h"
#include "engine/scene/world.h"
#include "engine/spline/spline_path.h"
#include "levels/area_road.h"
#include "levels/area_template.h"
#include "levels/prefab_area.h"

namespace levels {
namespace {

// The two roads differ in point count and width, so mixing them up or dropping a middle point
// shows in the checks.
const AreaData kArea{"Area_5",
                     {{{{0, 0, 0}, {2, 0, 20}, {2, -1, 40}}, 8}, {{{2, -5, 55}, {2, -5, 90}}, 9.5f}}};

class AreaTemplateTest : public ::testing::Test {
 protected:
  // Declaration order matters: the world is built on the clock, and the scene and parent are made
  // through the world.
  engine::ManualClock clock;
  engine::World world{clock};
  engine::Scene& scene = world.scenes().CreateScene("Game");
  engine::GameObject& parent = world.Create("Parent");
  const AreaTemplate area{kArea};
};

TEST_F(AreaTemplateTest, MakesARootNamedAfterTheAreaWithOneRoadPerRoadOfTheFile) {
  // Moving the parent separates local from world space: the root stays at local zero, while the
  // first road's start (0, 0, 0) must read (100, 0, 0) on the path.
  parent.transform().SetPosition({100, 0, 0});
  engine::GameObject& root = area.Instantiate(world, &parent.transform());

  EXPECT_EQ(root.name(), "Area_5");
  EXPECT_EQ(root.transform().parent(), &parent.transform());
  EXPECT_EQ(root.transform().localPosition(), engine::Vector3::Zero());
  ASSERT_NE(root.GetComponent<PrefabArea>(), nullptr);
  EXPECT_EQ(root.GetComponent<PrefabArea>()->AreaId(), "Area_5");
  ASSERT_EQ(root.transform().childCount(), 2);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const engine::GameObject& road = root.transform().GetChild(i).gameObject();
    const RoadData& data = kArea.roads[i];
    EXPECT_EQ(road.name(), "Road_" + std::to_string(i + 1));
    EXPECT_TRUE(road.activeInHierarchy());
    ASSERT_NE(road.GetComponent<AreaRoad>(), nullptr);
    EXPECT_FLOAT_EQ(road.GetComponent<AreaRoad>()->width(), data.width);
    const auto* path = road.GetComponent<engine::SplinePath>();
    ASSERT_NE(path, nullptr);
    // The path runs from the first point to the last through the others, in the area's space
    // under the parent.
    const engine::Vector3 offset(100, 0, 0);
    EXPECT_EQ(path->PointAt(0), data.points.front() + offset);
    EXPECT_EQ(path->PointAt(1), data.points.back() + offset);
    // A middle point has no known parameter on the path, so it is projected to a distance and
    // back, and must land within 0.01 of itself.
    for (const auto& point : data.points)
      EXPECT_LT(engine::Vector3::Distance(path->PointAtDistance(path->ClosestDistance(point + offset)), point + offset),
                0.01f);
  }
}

TEST_F(AreaTemplateTest, EveryInstanceIsATreeOfItsOwn) {
  engine::GameObject& first = area.Instantiate(world, &parent.transform());
  engine::GameObject& second = area.Instantiate(world, &parent.transform());
  ASSERT_NE(&first, &second);
  auto& firstRoad = first.transform().GetChild(0);
  auto& secondRoad = second.transform().GetChild(0);
  ASSERT_NE(&firstRoad, &secondRoad);

  // The parent is not moved in this test, so the second road's start is expected at the raw file
  // point, with no offset.
  firstRoad.SetLocalPosition({0, 3, 0});
  EXPECT_EQ(secondRoad.gameObject().GetComponent<engine::SplinePath>()->PointAt(0), kArea.roads[0].points[0]);
  // The object goes at once, without a tick, so the parent's child count is already down from 2 to
  // 1.
  world.DestroyImmediate(first);
  EXPECT_EQ(second.transform().childCount(), 2);
  EXPECT_EQ(parent.transform().childCount(), 1);
}

TEST_F(AreaTemplateTest, AnAreaWithoutRoadsIsItsRootAlone) {
  const AreaTemplate empty{AreaData{"Area_9", {}}};
  // With a null parent the root still has to land in a scene, here the one the fixture created.
  engine::GameObject& root = empty.Instantiate(world, nullptr);
  EXPECT_EQ(root.name(), "Area_9");
  EXPECT_EQ(root.transform().childCount(), 0);
  EXPECT_EQ(&root.scene(), &scene);
}

}  // namespace
}  // namespace levels
