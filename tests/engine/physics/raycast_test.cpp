/*
 * Fires rays at small scenes and checks the hits against distances worked out by hand, or against
 * a second ray that should agree. Most tests share a fixture with one strip of road and add boxes
 * to it. They never step the world, so a change of layer, transform, enabled state or lifetime has
 * to show in the very next ray. The last two tests build worlds of their own, one for each
 * collider shape and one for rejected settings.
 */
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>

#include "tests/engine/math/math_matchers.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

// Layers are bit positions in a ray's mask: 1 << 8 is 256, which admits this layer alone, and ~256
// admits all the others.
constexpr int kRoadLayer = 8;
constexpr int kRiderLayer = 9;

// A flat road 10 m wide (x -5..5) and 100 m long (z 0..100) as a strip of quads, its object
// 2 m up, so its surface lies at y = 2.
class RaycastTest : public testing_support::PhysicsTest {
 protected:
  // Lays 21 rows of two vertices 5 m apart, left one first, so row i holds vertices 2i and 2i + 1.
  RaycastTest() {
    road.transform().SetPosition({0, 2, 0});
    road.SetLayer(kRoadLayer);
    std::vector<Vector3> vertices;
    std::vector<std::int32_t> indices;
    constexpr int kSegments = 20;
    for (int i = 0; i <= kSegments; ++i) {
      const float z = 100.0f * i / kSegments;
      vertices.push_back({-5, 0, z});
      vertices.push_back({5, 0, z});
      // The last row only closes the quad before it, so it adds vertices but no triangles.
      if (i == kSegments) continue;
      const int at = 2 * i;
      // The first quad becomes triangles 0, 2, 1 and 1, 2, 3. Both wind so that their right-hand
      // normal points up, and they share the diagonal from vertex 1 to vertex 2.
      indices.insert(indices.end(), {at, at + 2, at + 1, at + 1, at + 2, at + 3});
    }
    mesh.SetMesh(std::move(vertices), std::move(indices));
  }

  // Declared before the mesh, whose initialiser adds the collider to this object. Both exist by
  // the time the constructor body runs.
  GameObject& road = world.Create("Road");
  MeshCollider& mesh = road.AddComponent<MeshCollider>();
};

struct RayCase {
  const char* name;
  Vector3 origin;
  Vector3 direction;
  float maxDistance;
  int layerMask;
  std::optional<float> distance;  // nullopt: a miss
};

TEST_F(RaycastTest, DownOntoTheRoad) {
  // Distances are metres along the normalised direction, not multiples of the vector given. The
  // slanted ray falls 4 m at 0.8 m per metre, so it travels 5 m and lands at x = 3, still on the
  // road. The ray from below climbs from y = -1 to 2, hence 3. Zero directions and NaN origins
  // must come back as plain misses.
  const RayCase cases[] = {
      {"middle", {0, 12, 50}, {0, -1, 0}, 100, kAllLayers, 10},
      {"unnormalised direction", {0, 12, 50}, {0, -3, 0}, 100, kAllLayers, 10},
      {"just inside the edge", {4.9f, 7, 99.9f}, {0, -1, 0}, 100, kAllLayers, 5},
      {"slanted", {0, 6, 50}, {0.6f, -0.8f, 0}, 100, kAllLayers, 5},
      {"from below, through the back", {0, -1, 50}, {0, 1, 0}, 100, kAllLayers, 3},
      {"unbounded", {0, 12, 50}, {0, -1, 0}, Mathf::Infinity, kAllLayers, 10},
      {"past the side edge", {5.1f, 12, 50}, {0, -1, 0}, 100, kAllLayers, std::nullopt},
      {"past the far end", {0, 12, 100.1f}, {0, -1, 0}, 100, kAllLayers, std::nullopt},
      {"too short", {0, 12, 50}, {0, -1, 0}, 9.9f, kAllLayers, std::nullopt},
      {"pointing away", {0, 12, 50}, {0, 1, 0}, 100, kAllLayers, std::nullopt},
      {"zero direction", {0, 12, 50}, {0, 0, 0}, 100, kAllLayers, std::nullopt},
      {"mask without the road", {0, 12, 50}, {0, -1, 0}, 100, ~(1 << kRoadLayer), std::nullopt},
      {"mask of the road alone", {0, 12, 50}, {0, -1, 0}, 100, 1 << kRoadLayer, 10},
      {"short, from not a number", {std::numeric_limits<float>::quiet_NaN(), 12, 50}, {0, -1, 0}, 1, 1 << kRoadLayer, std::nullopt},
      {"long, from not a number", {0, std::numeric_limits<float>::quiet_NaN(), 50}, {0, -1, 0}, 100, kAllLayers, std::nullopt},
      {"no layer at all", {0, 12, 50}, {0, -1, 0}, 100, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hit = physics().Raycast(c.origin, c.direction, c.maxDistance, c.layerMask);
    // Fatal on a mismatch, so past this line a hit also means that an expected distance is there
    // to read.
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, *c.distance, 1e-4f);
    const Vector3 expected = c.origin + c.direction.Normalized() * *c.distance;
    EXPECT_NEAR(hit->point.x, expected.x, 1e-4f);
    EXPECT_NEAR(hit->point.y, 2, 1e-4f);
    EXPECT_NEAR(hit->point.z, expected.z, 1e-4f);
    EXPECT_NEAR(hit->normal.y, c.direction.y < 0 ? 1 : -1, 1e-5f);  // facing back along the ray
    EXPECT_EQ(hit->collider, &mesh);
    EXPECT_EQ(&hit->gameObject(), &road);
    // The road has a collider but no body, so the hit reports none.
    EXPECT_EQ(hit->rigidbody(), nullptr);
  }
}

// No step runs between the change of layer and the rays, so the queries themselves must see the
// new layer.
TEST_F(RaycastTest, LayerChangesCountAtOnce) {
  const Vector3 origin{0, 12, 50};
  ASSERT_TRUE(physics().Raycast(origin, Vector3::Down(), 100, 1 << kRoadLayer));
  road.SetLayer(kRiderLayer);
  EXPECT_FALSE(physics().Raycast(origin, Vector3::Down(), 100, 1 << kRoadLayer));
  EXPECT_TRUE(physics().Raycast(origin, Vector3::Down(), 100, 1 << kRiderLayer));
}

// A short ray meets a mesh through the mesh tree's box query, a long one through its ray walk:
// both find the same hit, on triangle edges and corners too, with the road tilted and turned.
TEST_F(RaycastTest, ShortRaysMeetTheMeshAsLongOnesDo) {
  // Tilting the road keeps its triangles off the world axes, so their boxes are no longer flat.
  road.transform().SetRotation(Quaternion::Euler(10, 35, 0));
  const Vector3 directions[] = {{0, -1, 0}, {0.3f, -1, 0.2f}, {-0.5f, -1, -0.5f}, {0, 1, 0}};
  int hits = 0;
  // Multiples of 5 in z lie on the edges between quads, and x = 0 with z = 37.5 lies on a quad's
  // diagonal; 0.001 is a hair beside it. The values at 4.99 and 99.99 sit just inside the rim.
  for (const float x : {-4.99f, -2.5f, 0.0f, 0.001f, 3.3f, 4.99f})
    for (const float z : {0.0f, 5.0f, 37.5f, 50.0f, 99.99f})
      for (const float height : {0.3f, 1.2f, -0.4f})
        for (const Vector3& direction : directions) {
          SCOPED_TRACE(::testing::Message() << x << ", " << height << ", " << z << " along " << direction.x << ", "
                                            << direction.y << ", " << direction.z);
          // Origin and direction are given in the road's own space and turned with it, so height
          // stays the distance from the surface.
          const Vector3 origin = road.transform().TransformPoint({x, height, z});
          const Vector3 along = road.transform().TransformDirection(direction);
          const auto longRay = physics().Raycast(origin, along, 50);
          const auto shortRay = physics().Raycast(origin, along, 1.5f);
          // The short ray must hit exactly when the long one does so within 1.5 m. From height 1.2
          // along (-0.5, -1, -0.5) the way is 1.2 * 1.2247, about 1.47 m, which just fits.
          ASSERT_EQ(shortRay.has_value(), longRay.has_value() && longRay->distance <= 1.5f);
          if (!shortRay) continue;
          ++hits;
          EXPECT_NEAR(shortRay->distance, longRay->distance, 1e-5f);
          EXPECT_THAT(shortRay->point, IsNear(longRay->point, 1e-5f));
          EXPECT_THAT(shortRay->normal, IsNear(longRay->normal, 1e-5f));
          EXPECT_EQ(shortRay->collider, &mesh);
        }
  // Two misses also agree, so without this floor the loop could pass while meeting nothing. It
  // makes 360 pairs of rays in all.
  EXPECT_GT(hits, 60);
}

// A ray tries the few objects on its layers one by one and leaves many to the broadphase: either
// way it meets the nearest, and objects made, moved onto its layers or gone since the last ray.
TEST_F(RaycastTest, FewOrManyObjectsOnTheLayersTheNearestIsMet) {
  // The road is on the same layer, so the rays choose among 2, 9, 10 and 41 objects.
  for (const int boxes : {1, 8, 9, 40}) {
    SCOPED_TRACE(::testing::Message() << boxes << " boxes");
    std::vector<GameObject*> made;
    for (int i = 0; i < boxes; ++i) {
      // Ten boxes to a row, 1 m apart in x, with rows 2 m apart in z: box 23 stands at x = -1.5, z
      // = 6. Being 0.5 m wide, they leave gaps, so a ray down one box's middle meets no other.
      auto& box = Box("Box", {-4.5f + 9.0f * static_cast<float>(i % 10) / 9, 3, 2.0f + 2.0f * (i / 10)}, {0.5f, 2, 0.5f});
      box.SetLayer(kRoadLayer);  // y 2..4, above the road
      made.push_back(&box);
    }
    const int mask = 1 << kRoadLayer;
    for (int i = 0; i < boxes; ++i) {
      const Vector3 top = made[i]->transform().position() + Vector3(0, 1, 0);
      // Starts 5 m above the box top at y = 4. The road lies 7 m down the same ray, so picking it
      // would mean the nearest was missed.
      const auto hit = physics().Raycast(top + Vector3(0, 5, 0), Vector3::Down(), 100, mask);
      ASSERT_TRUE(hit) << "box " << i;
      EXPECT_EQ(&hit->gameObject(), made[i]) << "box " << i;
      EXPECT_NEAR(hit->distance, 5, 1e-4f);
    }
    // The boxes reach no further than z = 8.25, so at z = 80 only the road is below.
    EXPECT_EQ(&physics().Raycast({0, 12, 80}, Vector3::Down(), 100, mask)->gameObject(), &road);

    // Made after the rays above, on another layer, then moved onto the ray's: met at once.
    auto& late = Box("Late", {0, 6, 80}, {1, 1, 1});
    late.SetLayer(kRiderLayer);
    EXPECT_EQ(&physics().Raycast({0, 12, 80}, Vector3::Down(), 100, mask)->gameObject(), &road);
    late.SetLayer(kRoadLayer);
    EXPECT_EQ(&physics().Raycast({0, 12, 80}, Vector3::Down(), 100, mask)->gameObject(), &late);
    // With the box gone the same ray must reach the road again, not a remembered hit.
    world.DestroyImmediate(late);
    EXPECT_EQ(&physics().Raycast({0, 12, 80}, Vector3::Down(), 100, mask)->gameObject(), &road);
    // Empties the layer of boxes, so the next round starts from the road alone.
    for (GameObject* box : made) world.DestroyImmediate(*box);
  }
}

TEST_F(RaycastTest, TriggersAreMetOnlyWhenAsked) {
  auto& zone = Box("Zone", {0, 6, 50}, {4, 2, 4}, true);  // y 5..7
  const Vector3 origin{0, 12, 50};
  // Without the last argument the ray passes through the zone and reaches the road 10 m down; with
  // Collide it stops at the zone's top, 12 - 7 = 5 m down.
  EXPECT_NEAR(physics().Raycast(origin, Vector3::Down(), 100)->distance, 10, 1e-4f);
  const auto hit = physics().Raycast(origin, Vector3::Down(), 100, kAllLayers, QueryTriggers::Collide);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 5, 1e-4f);
  EXPECT_EQ(&hit->gameObject(), &zone);
}

TEST_F(RaycastTest, NearestHitWinsAndNamesTheColliderOnABodysChild) {
  // A kinematic rider above the road whose box sits on a child object.
  auto& rider = world.Create("Rider");
  rider.transform().SetPosition({0, 4, 50});
  auto& body = Body(rider, true);
  auto& seat = world.Create("Seat", &rider.transform());
  // The rider's 4 m plus this 1 m puts the default unit box's centre at y = 5 and its top at 5.5,
  // so the ray travels 6.5 m.
  seat.transform().SetLocalPosition({0, 1, 0});
  auto& box = seat.AddComponent<BoxCollider>();  // y 4.5..5.5

  auto hit = physics().Raycast({0, 12, 50}, Vector3::Down(), 100);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 6.5f, 1e-4f);
  EXPECT_EQ(hit->collider, &box);
  EXPECT_EQ(&hit->gameObject(), &seat);
  // The collider and object named are the child's, while the body is the one found on its parent.
  EXPECT_EQ(hit->rigidbody(), &body);

  seat.SetLayer(kRiderLayer);  // the rider's own layer keeps it out of this ray
  // Only the seat changed layer, not the rider that holds the body, so it is the layer of the
  // collider's own object that the mask is held against.
  hit = physics().Raycast({0, 12, 50}, Vector3::Down(), 100, ~(1 << kRiderLayer));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &mesh);
}

TEST_F(RaycastTest, DisabledAndDestroyedCollidersAreGone) {
  const Vector3 origin{0, 12, 50};
  mesh.SetEnabled(false);
  EXPECT_FALSE(physics().Raycast(origin, Vector3::Down(), 100));
  mesh.SetEnabled(true);
  EXPECT_TRUE(physics().Raycast(origin, Vector3::Down(), 100));
  // The fixture's road and mesh references name destroyed objects from here on and must not be
  // used again.
  world.DestroyImmediate(road);
  EXPECT_FALSE(physics().Raycast(origin, Vector3::Down(), 100));
}

// Each shape alone, its object at the origin; a ray straight down from y = 12 meets its top.
TEST(ColliderShapes, CentresSizesAxesAndScaleShapeWhatARayMeets) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> make;
    float top;  // metres
  };
  // Tops follow from the half extents: the box off centre reaches 1 + 2 / 2 = 2, and the unit box
  // scaled by 2 in y reaches 1. A capsule's height counts its round ends, so 4 m upright tops out
  // at 2, not 2.5. Lying along x, by its axis setting or by a quarter turn about z, it rises only
  // by its radius of 0.5.
  const Case cases[] = {
      {"box", [](GameObject& o) { o.AddComponent<BoxCollider>().SetSize({2, 3, 2}); }, 1.5f},
      {"box off centre",
       [](GameObject& o) {
         auto& box = o.AddComponent<BoxCollider>();
         box.SetCenter({0, 1, 0});
         box.SetSize({2, 2, 2});
       },
       2},
      {"box on a scaled object",
       [](GameObject& o) {
         o.transform().SetLocalScale({1, 2, 1});
         o.AddComponent<BoxCollider>();
       },
       1},
      {"sphere", [](GameObject& o) { o.AddComponent<SphereCollider>().SetRadius(1.5f); }, 1.5f},
      {"upright capsule",
       [](GameObject& o) {
         auto& capsule = o.AddComponent<CapsuleCollider>();
         capsule.SetRadius(0.5f);
         capsule.SetHeight(4);
       },
       2},
      {"capsule along x",
       [](GameObject& o) {
         auto& capsule = o.AddComponent<CapsuleCollider>();
         capsule.SetHeight(4);
         capsule.SetDirection(CapsuleAxis::X);
       },
       0.5f},
      {"capsule on a turned object",
       [](GameObject& o) {
         o.transform().SetRotation(Quaternion::Euler(0, 0, 90));
         o.AddComponent<CapsuleCollider>().SetHeight(4);
       },
       0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ManualClock clock;
    // A fresh world for each case, so no earlier shape stands in the ray's way.
    World world(clock);
    world.scenes().CreateScene("Test");
    c.make(world.Create("Shape"));
    const auto hit = Physics::Of(world).Raycast({0, 12, 0}, Vector3::Down(), 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, c.top, 1e-3f);
  }
}

TEST(ColliderSettings, WrongValuesNameTheColliderAndTheValue) {
  ManualClock clock;
  World world(clock);
  world.scenes().CreateScene("Test");
  auto& object = world.Create("Object");
  // Passes only if the call throws invalid_argument with these words in its message. A missing
  // error is noted without stopping the test, so the later checks still run.
  auto expectError = [](auto&& call, const char* words) {
    try {
      call();
      ADD_FAILURE() << "no error for " << words;
    } catch (const std::invalid_argument& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr(words));
    }
  };
  auto& box = object.AddComponent<BoxCollider>();
  expectError([&] { box.SetSize({1, -1, 1}); }, "BoxCollider: size.y");
  auto& sphere = object.AddComponent<SphereCollider>();
  expectError([&] { sphere.SetRadius(-0.5f); }, "SphereCollider: radius");
  auto& capsule = object.AddComponent<CapsuleCollider>();
  expectError([&] { capsule.SetHeight(-2); }, "CapsuleCollider: height");
  auto& mesh = object.AddComponent<MeshCollider>();
  expectError([&] { mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}); }, "indices must come in threes");
  // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
  expectError([&] { mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}); }, "index 3 names no vertex");
  expectError([&] { object.AddComponent<Rigidbody>().SetMass(0); }, "Rigidbody: mass");
  // Layers run from 0 to 31, one for each bit of the mask, so 32 is just past the end. This error
  // is of another type, which expectError would not catch.
  EXPECT_THROW(Physics::Of(world).IgnoreLayerCollision(3, 32), std::out_of_range);
}

}  // namespace
}  // namespace engine
