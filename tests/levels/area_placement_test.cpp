/*
 * Checks how a place given as road index, distance along the road and offset across it becomes a
 * world position and rotation, and how an area template builds its instances. Instantiate creates
 * the roads under a new root and then hands that root to the dresser, which can already place
 * objects on them. PlaceInArea looks up the road by index under the same root and yields nothing
 * when it is missing. The last test reaches the same path through a level builder made by the
 * binder.
 */
#include "levels/area_placement.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/injection_binder.h"
#include "engine/loop/clock.h"
#include "engine/scene/world.h"
#include "engine/spline/spline_path.h"
#include "levels/area_road.h"
#include "levels/area_template.h"
#include "levels/prefab_level_builder.h"
#include "levels/level_config_provider.h"
#include "tests/engine/platform/temp_folder.h"

namespace levels {
namespace {

// Compares by distance, because rotated and interpolated floats seldom match exactly; a miss of a
// millimetre or more fails and prints the actual point.
void ExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
  EXPECT_LT(engine::Vector3::Distance(actual, expected), 1e-3f) << actual.x << ", " << actual.y << ", " << actual.z;
}

// Road 0 runs along +z, road 1 along +x, 4 metres lower.
const AreaData kArea{"Area_7", {{{{0, 0, 0}, {0, 0, 40}}, 8}, {{{10, -4, 50}, {60, -4, 50}}, 6}}};

class AreaPlacementTest : public ::testing::Test {
 protected:
  // Members are built in this order: the world takes the clock, and the scene and the parent come
  // from the world.
  engine::ManualClock clock;
  engine::World world{clock};
  engine::Scene& scene = world.scenes().CreateScene("Game");
  engine::GameObject& parent = world.Create("Parent");
};

TEST_F(AreaPlacementTest, PlacesAlongTheRoadAndToTheRidersRightInTheRoadFrame) {
  const AreaTemplate area{kArea};
  // Moving the parent by 100 along x shows that results are in world space, not relative to the
  // area.
  parent.transform().SetPosition({100, 0, 0});
  const engine::GameObject& root = area.Instantiate(world, &parent.transform());
  struct Case {
    RoadPlacement at;
    engine::Vector3 position, forward, right;
  };
  // For {1, 5, 1}, road 1 starts at (10, -4, 50). Going 5 along +x gives x 15, one step to the
  // right, which is -z, gives z 49, and the parent's 100 makes it (115, -4, 49). A negative offset
  // goes left. Distance 500 on this road of 50 metres stops at x 60, so 160 in the world.
  const Case cases[] = {
      {{0, 10, 2}, {102, 0, 10}, {0, 0, 1}, {1, 0, 0}},    // heading +z: the right is +x
      {{0, 10, -3}, {97, 0, 10}, {0, 0, 1}, {1, 0, 0}},
      {{1, 5, 1}, {115, -4, 49}, {1, 0, 0}, {0, 0, -1}},   // heading +x: the right is -z
      {{1, 500, 0}, {160, -4, 50}, {1, 0, 0}, {0, 0, -1}}, // past the end: the end
  };
  for (const auto& [at, position, forward, right] : cases) {
    SCOPED_TRACE(std::to_string(at.road) + " at " + std::to_string(at.distance));
    const auto placed = PlaceInArea(root, at);
    ASSERT_TRUE(placed);
    ExpectNear(placed->position, position);
    // The three axes belong together: right is up × forward. On road 0 that is (1, 0, 0) × (0, 0,
    // 1) = (0, -1, 0), the same downward axis as on road 1.
    ExpectNear(placed->rotation * engine::Vector3::Forward(), forward);
    ExpectNear(placed->rotation * engine::Vector3::Up(), right);  // up across the road
    ExpectNear(placed->rotation * engine::Vector3::Right(), {0, -1, 0});  // right down into it
    // Placing on the road itself must give exactly the same position as going through the area
    // root, hence no tolerance.
    const auto direct = PlaceOnRoad(*RoadOf(root, at.road), at);
    EXPECT_EQ(direct.position, placed->position);
  }
}

TEST_F(AreaPlacementTest, ARoadTheInstanceLacksPlacesNothing) {
  const AreaTemplate area{kArea};
  engine::GameObject& root = area.Instantiate(world, nullptr);
  EXPECT_EQ(RoadOf(root, 2), nullptr);
  EXPECT_EQ(RoadOf(root, -1), nullptr);
  EXPECT_FALSE(PlaceInArea(root, {2, 0, 0}));
  // Child 1 is the last road, so destroying it leaves the index of road 0 unchanged.
  world.DestroyImmediate(root.transform().GetChild(1).gameObject());
  EXPECT_FALSE(PlaceInArea(root, {1, 0, 0}));
  EXPECT_TRUE(PlaceInArea(root, {0, 0, 0}));
}

// Records what it was given and places one marker per object, as the race's dresser would.
class MarkingDresser : public IAreaDresser {
 public:
  // Dress is const in the interface, so the records are mutable. The children are counted before
  // the markers are added, otherwise these would be counted as roads. An object must stand on a
  // road that exists, since the placement is dereferenced unchecked.
  void Dress(engine::GameObject& areaRoot, const AreaData& area) const override {
    dressed.push_back(area.areaId);
    roadsSeen.push_back(areaRoot.transform().childCount());
    for (const auto& object : area.objects) {
      auto& marker = areaRoot.world().Create(std::string(NameOf(object.kind)), &areaRoot.transform());
      marker.transform().SetPosition(PlaceInArea(areaRoot, object.at)->position);
    }
  }
  mutable std::vector<std::string> dressed;
  mutable std::vector<int> roadsSeen;
};

TEST_F(AreaPlacementTest, TheDresserDressesEveryInstanceOnceItsRoadsExist) {
  // Works on a copy, because kArea is const and shared by the other tests.
  AreaData data = kArea;
  AreaObjectData finish;
  finish.kind = AreaObjectKind::Finish;
  finish.at = {1, 20, 0};
  data.objects.push_back(finish);
  const auto dresser = std::make_shared<MarkingDresser>();
  const AreaTemplate area{data, dresser};
  engine::GameObject& first = area.Instantiate(world, &parent.transform());
  area.Instantiate(world, &parent.transform());
  EXPECT_EQ(dresser->dressed, (std::vector<std::string>{"Area_7", "Area_7"}));
  // Each instance shows its own two roads, so the second root does not contain the first one's.
  EXPECT_EQ(dresser->roadsSeen, (std::vector<int>{2, 2}));
  const engine::Transform* marker = first.transform().Find("finish");
  ASSERT_NE(marker, nullptr);
  // Road 1 starts at x 10, so distance 20 gives x 30; the parent has not been moved in this test.
  ExpectNear(marker->position(), {30, -4, 50});
}

TEST_F(AreaPlacementTest, ADresserThatThrowsLeavesNoHalfBuiltArea) {
  struct ThrowingDresser : IAreaDresser {
    void Dress(engine::GameObject& areaRoot, const AreaData&) const override {
      // Creates a child before throwing, so there is something of the dresser's to clean up
      // besides the roads.
      areaRoot.world().Create("Half", &areaRoot.transform());
      throw std::runtime_error("no template for the finish");
    }
  };
  const AreaTemplate plain{kArea};
  world.DestroyImmediate(plain.Instantiate(world, &parent.transform()));  // the world makes its staging object
  const int objects = world.objectCount();
  const AreaTemplate area{kArea, std::make_shared<ThrowingDresser>()};
  EXPECT_THROW(area.Instantiate(world, &parent.transform()), std::runtime_error);
  // The count covers the root, its roads and "Half" together; one object left anywhere in the
  // world would raise it.
  EXPECT_EQ(world.objectCount(), objects);
  EXPECT_EQ(parent.transform().childCount(), 0);
}

// The builder dresses its areas with the dresser bound in the context, and builds roads alone
// without one.
TEST_F(AreaPlacementTest, TheLevelBuilderTakesTheBoundDresser) {
  engine::testing::TempFolder folder;
  folder.Write("Levels/Generated/Area_A.json",
               R"({"areaId": "Area_A", "roads": [{"points": [[0, 0, 0], [0, 0, 20]], "width": 8}]})");
  engine::Resources resources{folder.Path()};
  auto configs = std::make_shared<LevelBasedConfigs>();
  configs->LevelsOrder = std::make_shared<StraightLevelsOrder>();
  configs->LevelsOrder->MainLevelsOrder = {"m1"};
  // The id "m1" ties this configuration to the level order, and the area id ties it to the file
  // written above.
  configs->LevelConfigs.push_back(std::make_shared<LevelConfig>(LevelConfig{.LevelId = "m1", .AreaId = "Area_A", .CharactersAmount = 1}));
  const auto dresser = std::make_shared<MarkingDresser>();
  // The unbound round must come first. The dresser is shared and its record grows, so the counts
  // are 0 and then 1; in reverse order the unbound round would already see 1.
  for (const bool bound : {false, true}) {
    SCOPED_TRACE(bound);
    // A new binder in each round makes the singleton builder anew, with that round's bindings.
    di::InjectionBinder binder;
    binder.Bind<LevelBasedConfigs>().ToValue(configs);
    binder.Bind<ILevelConfigProvider>().To<LevelConfigProvider>().ToSingleton();
    binder.Bind<engine::Resources>().ToValue(resources);
    binder.Bind<engine::World>().ToValue(world);
    if (bound) binder.Bind<IAreaDresser>().ToValue(std::static_pointer_cast<IAreaDresser>(dresser));
    binder.Bind<ILevelBuilder>().To<PrefabLevelBuilder>().ToSingleton();
    const Level level = binder.GetInstance<ILevelBuilder>()->BuildLevel(1);
    level.Area()->Instantiate(world, nullptr);
    EXPECT_EQ(dresser->dressed.size(), bound ? 1u : 0u);
  }
}

}  // namespace
}  // namespace levels
