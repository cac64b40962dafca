/*
 * Instantiates areas and rider templates into a world and inspects the object trees that come out:
 * meshes, materials, colliders, placement and colours. The fixture fills the world, the templates
 * and the mesh library before each test, and the tests then add levels and riders through Build
 * and Rider. Most checks find their objects by path, such as Road_1/TrafficLights, so renaming a
 * child means changing the paths here too. No frame is ticked, so what is checked is the state
 * right after building.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/materials.h"
#include "content/meshes.h"
#include "content/physics_layers.h"
#include "content/race_area_dresser.h"
#include "content/templates.h"
#include "engine/loop/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/spline/road_frame.h"
#include "engine/spline/road_mesh.h"
#include "engine/spline/spline_path.h"
#include "levels/area_data.h"
#include "levels/area_placement.h"
#include "levels/area_template.h"
#include "presentation/character_skins_holder.h"
#include "presentation/rider_pose.h"
#include "tests/engine/render/mesh_checks.h"

namespace content {
namespace {

using engine::GameObject;
using engine::Vector3;

const std::filesystem::path kResources = std::filesystem::path(VQ_SOURCE_ROOT) / "resources";

// Reads each .json file directly inside the folder and passes its name without the extension to
// ReadArea along with the parsed text. The tests that take front() or back() need at least one
// such file.
std::vector<levels::AreaData> ShippedAreas() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(kResources / "Levels/Generated"))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // directory_iterator gives no fixed order, so without the sort front() and back() could be
  // different areas on different machines. The order is that of text, not of numbers: Area_10.json
  // comes before Area_2.json.
  std::sort(files.begin(), files.end());
  std::vector<levels::AreaData> areas;
  for (const auto& file : files) {
    std::ifstream in(file);
    areas.push_back(levels::ReadArea(nlohmann::ordered_json::parse(in), file.stem().string()));
  }
  return areas;
}

// The race's looks as the game builds them: the shipped areas dressed by the race's dresser,
// the shipped riders from their templates, and the meshes they name.
class RaceLooksTest : public testing::Test {
 protected:
  // The members are already made when this body runs, whatever their place in the class. Layers,
  // templates and meshes are registered here so that they are in place before a test builds its
  // first level or rider.
  RaceLooksTest() {
    world.scenes().CreateScene("Game");
    ApplyPhysicsLayers(world);
    RegisterTemplates(*resources);
    RegisterMeshes(library);
  }

  // Each call makes a new template with a new dresser, so building the same area twice gives two
  // separate levels. The template is kept in `templates` and so outlives the call; the unique_ptr
  // keeps its address steady while the vector grows.
  GameObject& Build(const levels::AreaData& area) {
    templates.push_back(std::make_unique<levels::AreaTemplate>(area, std::make_shared<RaceAreaDresser>()));
    return templates.back()->Instantiate(world, nullptr);
  }
  // `path` has to name a registered template, because the result of Find is used at once.
  GameObject& Rider(const char* path) { return resources->templates().Find(path)->Instantiate(world, nullptr); }

  // Every renderer below `root` draws a valid mesh with a material, on an object the physics
  // does not see.
  void ExpectDrawable(const GameObject& root) {
    for (const engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
      const GameObject& object = renderer->gameObject();
      SCOPED_TRACE(object.name() + " with mesh \"" + renderer->mesh() + "\"");
      // A renderer's own mesh, such as a road's surface, goes before the name; only without one is
      // the name looked up in the library.
      const auto mesh = renderer->ownMesh() ? renderer->ownMesh() : library.Find(renderer->mesh());
      // An ASSERT in a helper leaves only the helper: the remaining renderers of this root are
      // skipped, but the calling test goes on.
      ASSERT_NE(mesh, nullptr);
      EXPECT_FALSE(mesh->indices.empty());
      EXPECT_EQ(engine::testing::MeshFaults(*mesh), "");
      EXPECT_NE(renderer->material(), nullptr);
      EXPECT_EQ(object.GetComponent<engine::Collider>(), nullptr);
      EXPECT_EQ(object.GetComponent<engine::Rigidbody>(), nullptr);
    }
  }

  // The world is constructed with the clock, so the clock is declared first and is destroyed after
  // it.
  engine::ManualClock clock;
  engine::World world{clock};
  std::shared_ptr<engine::Resources> resources = std::make_shared<engine::Resources>(kResources);
  engine::MeshLibrary library;
  std::vector<std::unique_ptr<levels::AreaTemplate>> templates;
};

TEST_F(RaceLooksTest, EveryRendererOfEveryShippedLevelAndRiderDrawsAKnownValidMeshAndTouchesNoPhysics) {
  for (const levels::AreaData& area : ShippedAreas()) {
    SCOPED_TRACE(area.areaId);
    GameObject& level = Build(area);
    ExpectDrawable(level);
    // Every road and every object shows (a box stack box by box).
    for (int r = 0; r < static_cast<int>(area.roads.size()); ++r)
      for (const char* part : {"Surface", "EdgeStripes"})
        EXPECT_NE(levels::RoadOf(level, r)->transform().Find(part), nullptr) << r << " " << part;
    for (std::size_t i = 0; i < area.objects.size(); ++i) {
      const auto& object = area.objects[i];
      // Roads and objects count from 0 in the data and from 1 in the names, and objects are
      // numbered through the whole area, not per road. The object at index 4 on road 2 is looked
      // up under Road_3 with the suffix _5.
      const std::string path = "Road_" + std::to_string(object.at.road + 1) + "/" +
                               std::string(levels::NameOf(object.kind)) + "_" + std::to_string(i + 1);
      const engine::Transform* placed = level.transform().Find(path);
      ASSERT_NE(placed, nullptr) << path;
      // A stack of boxes is checked through its boxes instead of a Visual of its own: with a
      // boxCount of 3 it needs Box_1/Visual to Box_3/Visual.
      if (object.kind != levels::AreaObjectKind::Boxes)
        EXPECT_NE(placed->Find("Visual"), nullptr) << path;
      else
        for (int box = 1; box <= object.boxCount; ++box)
          EXPECT_NE(placed->Find("Box_" + std::to_string(box) + "/Visual"), nullptr) << path << " box " << box;
    }
    // Removed before the next area is built, so the levels do not pile up in the world.
    world.DestroyImmediate(level);
  }
  for (const char* rider : {"Riders/Player", "Riders/Bot_1", "Riders/Bot_4"}) {
    SCOPED_TRACE(rider);
    GameObject& made = Rider(rider);
    ExpectDrawable(made);
    world.DestroyImmediate(made);
  }
}

// The drawn surface is the collider's, one cell across (engine/spline keeps the two within a cm).
TEST_F(RaceLooksTest, ARoadsSurfaceIsItsColliderOneCellAcrossFacingUp) {
  // A copy, because the vector that ShippedAreas returns is gone after this statement and a
  // reference into it would dangle.
  const levels::AreaData area = ShippedAreas().back();
  GameObject& level = Build(area);
  for (int r = 0; r < static_cast<int>(area.roads.size()); ++r) {
    const GameObject& road = levels::RoadOf(level, r)->gameObject();
    const auto* collider = road.GetComponent<engine::MeshCollider>();
    const auto* surface = road.transform().Find("Surface")->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(surface->ownMesh(), nullptr);
    const engine::MeshData& mesh = *surface->ownMesh();
    // With the same matrix for the surface and the road, the vertices of mesh and collider can be
    // compared below in local space.
    EXPECT_EQ(surface->gameObject().transform().localToWorldMatrix().Equals(road.transform().localToWorldMatrix()), true);
    // The expected triangles are worked out from the collider itself, so a change to the road's
    // shape needs no new numbers here.
    const engine::RoadMesh drawn = engine::OneCellAcross({collider->vertices(), collider->indices()}, area.roads[r].width);
    ASSERT_FALSE(drawn.indices.empty()) << r;
    ASSERT_EQ(mesh.indices.size(), drawn.indices.size()) << r;
    // Compared corner by corner through the indices, so the two meshes may number or share their
    // vertices differently as long as the triangles come in the same order.
    for (std::size_t i = 0; i < mesh.indices.size(); ++i) {
      ASSERT_EQ(mesh.positions[mesh.indices[i]], drawn.vertices[drawn.indices[i]]) << r << ": " << i;
      // For a normal of unit length, a y above 0.5 means less than 60 degrees from straight up.
      EXPECT_GT(mesh.normals[mesh.indices[i]].y, 0.5f) << r << ": " << i;
    }
    EXPECT_EQ(surface->material(), Looks().road);
  }
}

TEST_F(RaceLooksTest, TheLampsStandInTheHeadOnThePoleTheFirstToLightOnTop) {
  const levels::AreaData area = ShippedAreas().front();
  GameObject& level = Build(area);
  const engine::Transform* lights = level.transform().Find("Road_1/TrafficLights");
  ASSERT_NE(lights, nullptr);
  const int count = area.trafficLights->lights;
  for (int i = 1; i <= count; ++i) {
    const engine::Transform* lamp = lights->Find("Lamp_" + std::to_string(i));
    ASSERT_NE(lamp, nullptr);
    // The offset from the group's origin measured along the group's own left axis, which is the
    // way up the pole in its frame. This keeps the check independent of how the lights are turned
    // in the level.
    const float height = Vector3::Dot(lamp->position() - lights->position(), lights->rotation() * Vector3::Left());
    EXPECT_GT(height, 2.6f) << i;
    // Each lamp has to be higher than the one numbered before it, so of three lamps Lamp_3 is on
    // top. Lamp_1 has none to compare with.
    if (i > 1)
      EXPECT_GT(height, Vector3::Dot(lights->Find("Lamp_" + std::to_string(i - 1))->position() - lights->position(),
                                     lights->rotation() * Vector3::Left()))
          << i;
    // Facing the riders coming up the road.
    EXPECT_LT(Vector3::Dot(lamp->rotation() * Vector3::Back(), lights->rotation() * Vector3::Forward()), -0.99f) << i;
  }
}

// What a dressing item covers seen from above: its position and the farthest its mesh reaches.
struct Footprint {
  Vector3 centre;
  float radius = 0;
};

TEST_F(RaceLooksTest, DressingStaysOffTheRoadsInsideTheLevelAndIsTheSameEveryTime) {
  for (const levels::AreaData& area : ShippedAreas()) {
    if (area.environments.size() < 4 && area.areaId != "Area_1") continue;  // the ones with every environment, and one
    SCOPED_TRACE(area.areaId);
    GameObject& level = Build(area);
    // A second level from the same data, built by a fresh dresser while the first still stands.
    // Equal children in both show that the first build left nothing behind that alters the next.
    GameObject& again = Build(area);
    const auto bounds = levels::AbyssOf(area);
    ASSERT_TRUE(bounds);
    for (const auto& environment : area.environments) {
      const engine::Transform* dressing = level.transform().Find("Environment_" + environment.name);
      const engine::Transform* twin = again.transform().Find("Environment_" + environment.name);
      ASSERT_NE(dressing, nullptr);
      ASSERT_GT(dressing->childCount(), 10) << environment.name;
      // Must hold before the loop, which uses the same index for the children of both.
      ASSERT_EQ(dressing->childCount(), twin->childCount());
      std::vector<Footprint> footprints;
      for (int i = 0; i < dressing->childCount(); ++i) {
        const engine::Transform& item = dressing->GetChild(i);
        const engine::Transform& copy = twin->GetChild(i);
        EXPECT_EQ(item.gameObject().name(), copy.gameObject().name());
        EXPECT_EQ(item.position(), copy.position()) << item.gameObject().name();
        EXPECT_EQ(item.lossyScale(), copy.lossyScale()) << item.gameObject().name();
        // The ground is compared with its twin but gets no footprint, so it may lie under the
        // roads.
        if (item.gameObject().name() == "Ground") continue;
        Footprint footprint{item.position()};
        for (const auto* renderer : item.gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
          for (const Vector3& local : library.Find(renderer->mesh())->positions) {
            const Vector3 at = renderer->transform().TransformPoint(local);
            // The distance is taken in x and z only, on world positions, so scale and rotation
            // count and height does not. An item at x 10, z 5 with a vertex at x 13, z 9 gets a
            // radius of at least 5.
            footprint.radius = std::max(footprint.radius, std::hypot(at.x - footprint.centre.x, at.z - footprint.centre.z));
          }
        // Only the item's position has to be within the bounds, and only in x and z; its mesh may
        // reach past the edge.
        const Vector3 low = bounds->center - bounds->size * 0.5f, high = bounds->center + bounds->size * 0.5f;
        EXPECT_TRUE(footprint.centre.x >= low.x && footprint.centre.x <= high.x && footprint.centre.z >= low.z &&
                    footprint.centre.z <= high.z)
            << item.gameObject().name();
        footprints.push_back(footprint);
      }
      // Points of every road's surface, a metre apart along and across it.
      for (int r = 0; r < static_cast<int>(area.roads.size()); ++r) {
        const engine::SplinePath& road = *levels::RoadOf(level, r);
        const float half = area.roads[r].width * 0.5f;
        for (float along = 0; along <= road.length(); along += 1) {
          const Vector3 centre = road.PointAtDistance(along);
          const Vector3 across = engine::RoadNormal(road.DirectionAtDistance(along));
          // The step divides half the width into whole parts of at most a metre, so both edges and
          // the middle are sampled. A width of 5 gives half 2.5, a step of 2.5 / 3 and seven
          // points. The small slack keeps rounding from losing the last one.
          for (float side = -half; side <= half + 1e-3f; side += half / std::ceil(half)) {
            const Vector3 point = centre + across * side;
            // The first overlap ends the test, so one misplaced item does not report a failure for
            // every point it covers.
            for (const Footprint& footprint : footprints)
              ASSERT_GT(std::hypot(point.x - footprint.centre.x, point.z - footprint.centre.z), footprint.radius)
                  << environment.name << " over road " << r << " at " << along << " m";
          }
        }
      }
    }
    world.DestroyImmediate(level);
    world.DestroyImmediate(again);
  }
}

TEST_F(RaceLooksTest, ANarrowRoadHasNoStripesAndAnAreaWithoutBoundsNoDressing) {
  // Two straight roads, the first 0.2 wide and the second 6, so within one level only the first
  // goes without stripes.
  levels::AreaData area("Narrow", {levels::RoadData{{{0, 0, 0}, {0, 0, 40}}, 0.2f}, levels::RoadData{{{0, -3, 55}, {0, -3, 90}}, 6}});
  area.environments = {{"Canyon"}, {"Atlantis"}};
  GameObject& level = Build(area);
  ExpectDrawable(level);
  EXPECT_NE(levels::RoadOf(level, 0)->transform().Find("Surface"), nullptr);
  EXPECT_EQ(levels::RoadOf(level, 0)->transform().Find("EdgeStripes"), nullptr);
  EXPECT_NE(levels::RoadOf(level, 1)->transform().Find("EdgeStripes"), nullptr);
  EXPECT_EQ(level.transform().Find("Environment_Canyon")->childCount(), 0);  // no abyss: no bounds

  // The environments stay as they were, so the abyss alone makes the difference between the bare
  // level and the dressed one.
  area.abyss = levels::AbyssData{20, 10};
  GameObject& bounded = Build(area);
  ExpectDrawable(bounded);
  // More than one child, so that a lone Ground would not pass.
  EXPECT_GT(bounded.transform().Find("Environment_Canyon")->childCount(), 1);
  // A name the game does not know is dressed all the same.
  EXPECT_GT(bounded.transform().Find("Environment_Atlantis")->childCount(), 1);
}

TEST_F(RaceLooksTest, BuildingALevelAndRidersDrawsNoRandomNumbers) {
  // A draw from the world's generator would move its state and shift each number taken from it
  // later. Comparing states catches that without knowing who drew.
  const std::uint64_t before = world.random().State();
  Build(ShippedAreas().back());
  Rider("Riders/Player");
  Rider("Riders/Bot_2");
  EXPECT_EQ(world.random().State(), before);
}

TEST_F(RaceLooksTest, EachFigureAndEachRiderHasItsOwnColoursAndThePoseHasEveryPart) {
  // Returns the part's material, not its colour; the callers read `color` from it.
  const auto colourOf = [](const engine::Transform& figure, const char* part) {
    return figure.Find(part)->gameObject().GetComponent<engine::MeshRenderer>()->material();
  };
  GameObject& player = Rider("Riders/Player");
  GameObject& bot = Rider("Riders/Bot_1");
  const engine::Transform* skins = player.transform().Find("Movement/Rotation/Visual/Skins");
  ASSERT_NE(skins, nullptr);
  const engine::Transform* first = skins->Find("Figure");
  const engine::Transform* second = skins->Find("FigureAlt");
  EXPECT_NE(colourOf(*first, "Torso")->color.Equals(colourOf(*second, "Torso")->color), true);
  auto* holder = skins->gameObject().GetComponent<presentation::CharacterSkinsHolder>();
  // Skins count from 0, so 1 turns Figure off and FigureAlt on.
  holder->SetSkinActive(1);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_TRUE(second->gameObject().activeInHierarchy());
  for (const auto* renderer : second->gameObject().GetComponentsInChildren<engine::MeshRenderer>())
    EXPECT_TRUE(renderer->gameObject().activeInHierarchy());

  const auto bikeOf = [](const GameObject& rider) {
    return rider.transform().Find("Movement/Rotation/Visual/Bike/Frame")->gameObject().GetComponent<engine::MeshRenderer>()->material();
  };
  EXPECT_FALSE(bikeOf(player)->color.Equals(bikeOf(bot)->color));

  const auto* pose = player.GetComponentInChildren<presentation::RiderPose>(true);
  ASSERT_NE(pose, nullptr);
  EXPECT_TRUE(pose->animator);
  EXPECT_TRUE(pose->bike);
  ASSERT_EQ(pose->figures.size(), 2u);
  // Which skin is active does not matter here: both entries need their root, torso, arms and legs.
  for (const auto& figure : pose->figures)
    for (const auto& part : {figure.root, figure.torso, figure.leftArm, figure.rightArm, figure.leftLeg, figure.rightLeg})
      EXPECT_TRUE(part);
}

}  // namespace
}  // namespace content
