/*
 * Builds the race's meshes from simple solids and registers each in the library under its name. A
 * mesh is drawn with one material, so a thing of several colours is split into meshes that share
 * an origin or are placed by the code that uses them. Some are modelled in metres; the level
 * objects are mostly modelled one unit in size, for their objects to scale. Sizes and offsets that
 * meet across two meshes must therefore be changed together.
 */
#include "content/meshes.h"

#include <memory>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_library.h"

namespace content {
namespace {

using engine::MeshBuilder;
using engine::PrimitivePlacement;
using engine::Vector3;

// A square bar of `thickness` from `from` to `to`.
void Bar(MeshBuilder& builder, const Vector3& from, const Vector3& to, float thickness) {
  // The box is made as long in z as the two ends are apart, then turned so that z points along the
  // bar and centred between them. The ends must differ, as their difference gives the direction.
  const Vector3 along = to - from;
  const Vector3 degrees = engine::Quaternion::LookRotation(along, Vector3::Up()).EulerAngles();
  builder.Box({thickness, thickness, along.Magnitude()}, {(from + to) * 0.5f, degrees});
}

// Turns a shape built round y to lie round x (a wheel's axle, a fan's duct).
constexpr Vector3 kAlongX{0, 0, 90};

// Each part is built round the point it hangs from or stands on. The torso and head rise from y 0,
// while the arm and leg reach down from it, to -0.58 and -0.82, so turning an arm's object swings
// it from the shoulder. Neighbouring boxes overlap a little so that no gap shows.
void RiderParts(engine::MeshLibrary& library, MeshBuilder& b) {
  // The torso rises from the hips; the shoulders are at 0.5 m.
  b.Box({0.38f, 0.42f, 0.24f}, {{0, 0.3f, 0}}).Box({0.32f, 0.14f, 0.2f}, {{0, 0.07f, 0}});
  library.Register(std::string(Meshes::RiderTorso), std::make_shared<engine::MeshData>(b.Take()));
  b.Sphere(8, 5, 0.16f, {{0, 0.16f, 0}}).Cylinder(8, 0.07f, 0.08f, {{0, 0.02f, 0}});
  library.Register(std::string(Meshes::RiderHead), std::make_shared<engine::MeshData>(b.Take()));
  // Built in the head's frame, with the peak's front at z 0.175, just beyond the helmet's radius
  // of 0.16.
  b.Box({0.24f, 0.08f, 0.05f}, {{0, 0.19f, 0.15f}}).Box({0.14f, 0.08f, 0.1f}, {{0, 0.07f, 0.16f}, {20, 0, 0}});
  library.Register(std::string(Meshes::RiderVisor), std::make_shared<engine::MeshData>(b.Take()));
  b.Box({0.1f, 0.5f, 0.1f}, {{0, -0.25f, 0}}).Box({0.12f, 0.1f, 0.12f}, {{0, -0.53f, 0}});  // sleeve, glove
  library.Register(std::string(Meshes::RiderArm), std::make_shared<engine::MeshData>(b.Take()));
  b.Box({0.14f, 0.72f, 0.14f}, {{0, -0.36f, 0}}).Box({0.15f, 0.12f, 0.26f}, {{0, -0.76f, 0.05f}});  // leg, boot
  library.Register(std::string(Meshes::RiderLeg), std::make_shared<engine::MeshData>(b.Take()));
}

void BikeParts(engine::MeshLibrary& library, MeshBuilder& b) {
  // Wheels at ±0.6 m along, 0.32 m in radius; seat at 0.8 m, steering head at (0, 0.95, 0.4).
  b.Box({0.26f, 0.12f, 0.7f}, {{0, 0.82f, -0.2f}})                      // seat
      .Box({0.3f, 0.2f, 0.36f}, {{0, 0.88f, 0.18f}, {-12, 0, 0}})       // tank
      .Box({0.22f, 0.26f, 0.34f}, {{0, 0.5f, 0}})                       // engine
      .Box({0.3f, 0.05f, 0.34f}, {{0, 0.7f, 0.62f}, {-15, 0, 0}})       // front fender
      .Box({0.26f, 0.05f, 0.4f}, {{0, 0.78f, -0.62f}, {12, 0, 0}})      // rear fender
      .Box({0.24f, 0.22f, 0.04f}, {{0, 0.95f, 0.5f}, {-20, 0, 0}});     // number plate
  // At 0.09 to each side and 0.05 thick, the bars begin 0.065 from the middle, which is half the
  // tyre's width of 0.13. A wider tyre would cut into them.
  for (const float side : {-0.09f, 0.09f}) {
    Bar(b, {side, 0.95f, 0.4f}, {side, 0.32f, 0.6f}, 0.05f);   // fork
    Bar(b, {side, 0.32f, -0.6f}, {side, 0.45f, -0.05f}, 0.05f);  // swing arm
  }
  Bar(b, {0, 0.5f, 0.1f}, {0, 0.92f, 0.38f}, 0.07f);  // down tube
  b.Cylinder(6, 0.05f, 0.5f, {{0.16f, 0.55f, -0.3f}, {60, 0, 0}});  // exhaust
  library.Register(std::string(Meshes::BikeFrame), std::make_shared<engine::MeshData>(b.Take()));
  // The wheel is centred on its axle, so that it can spin about its own x. The spokes are 0.42
  // long, reaching 0.21 from the centre and so just into the tyre, whose inner radius is 0.2.
  b.Arch(12, 0.2f, 0.32f, 0.13f, 0, 360, {{}, {0, 90, 0}})  // the tyre, round x
      .Cylinder(8, 0.06f, 0.16f, {{}, kAlongX})           // hub
      .Box({0.04f, 0.42f, 0.04f})
      .Box({0.04f, 0.04f, 0.42f});  // spokes
  library.Register(std::string(Meshes::BikeWheel), std::make_shared<engine::MeshData>(b.Take()));
  b.Box({0.66f, 0.04f, 0.04f}, {{0, 0.08f, 0}}).Box({0.05f, 0.1f, 0.05f}, {{0, 0.03f, 0}});
  for (const float side : {-0.3f, 0.3f}) b.Cylinder(6, 0.03f, 0.1f, {{side, 0.08f, 0}, kAlongX});  // grips
  library.Register(std::string(Meshes::BikeHandlebar), std::make_shared<engine::MeshData>(b.Take()));
}

void TrafficLights(engine::MeshLibrary& library, MeshBuilder& b) {
  // A pole of 2.6 m with a foot, the head above it 1.9 m tall (the dresser stacks the lamps in it)
  // under a hood.
  b.Cylinder(8, 0.08f, 2.6f, {{0, 1.3f, 0}}).Cylinder(8, 0.25f, 0.1f, {{0, 0.05f, 0}});
  // The head spans y 2.6 to 4.5, starting where the pole ends. The hood is shifted towards -z and
  // juts out 0.18 there, but only 0.02 behind, so -z is the front.
  b.Box({0.7f, 1.9f, 0.4f}, {{0, 3.55f, 0}}).Box({0.8f, 0.05f, 0.6f}, {{0, 4.52f, -0.08f}});
  library.Register(std::string(Meshes::TrafficLightsHousing), std::make_shared<engine::MeshData>(b.Take()));
  // A flat disc centred on its own origin, tipped so that its axis runs along z, towards the front
  // of the head.
  b.Cylinder(10, 0.2f, 0.06f, {{}, {-90, 0, 0}});
  library.Register(std::string(Meshes::TrafficLightsLamp), std::make_shared<engine::MeshData>(b.Take()));
}

void LevelObjects(engine::MeshLibrary& library, MeshBuilder& b) {
  // The pad is one unit in x and z, to be scaled to the booster's size, but its height stays in
  // metres. Its top is at 0.04 and the arrows lie at 0.045, so that the two surfaces don't flicker
  // through each other.
  b.Box({1, 0.04f, 1}, {{0, 0.02f, 0}, {}, {1, 1, 1}});
  library.Register(std::string(Meshes::BoosterPad), std::make_shared<engine::MeshData>(b.Take()));
  for (int i = 0; i < 3; ++i) {
    // The chevrons start at z -0.4, -0.12 and 0.16; the last one's tip is at 0.46, still inside
    // the pad's edge at 0.5.
    const float z = -0.4f + 0.28f * static_cast<float>(i);
    for (const float side : {-1.0f, 1.0f})
      b.Polygon({{side * 0.38f, 0.045f, z}, {side * 0.38f, 0.045f, z + 0.12f}, {0, 0.045f, z + 0.3f}, {0, 0.045f, z + 0.18f}},
                Vector3::Up());
  }
  library.Register(std::string(Meshes::BoosterArrows), std::make_shared<engine::MeshData>(b.Take()));

  // The duct's centre at y 0.55 must match the height at which AddObjectLooks places the blades,
  // which are built round their own origin so that they can turn.
  b.Arch(16, 0.4f, 0.47f, 0.3f, 0, 360, {{0, 0.55f, 0}, {0, 90, 0}})  // the duct, open along x
      .Box({0.12f, 0.1f, 0.6f}, {{0, 0.05f, 0}});                       // foot
  Bar(b, {0, 0.1f, -0.2f}, {0, 0.2f, -0.1f}, 0.06f);
  Bar(b, {0, 0.1f, 0.2f}, {0, 0.2f, 0.1f}, 0.06f);
  library.Register(std::string(Meshes::FanHousing), std::make_shared<engine::MeshData>(b.Take()));
  // The hub, and four blades out from it, each turned about its own length as a propeller's are.
  b.Cylinder(8, 0.07f, 0.14f, {{}, kAlongX});
  for (int i = 0; i < 4; ++i) {
    // The blades stand at 45, 135, 225 and 315 degrees. The 25-degree pitch is applied first,
    // about the blade's own length, and then the turn round the hub; the other order would tilt
    // the blades out of place. Each runs from 0.06, inside the hub, to 0.36, clear of the duct's
    // inner radius of 0.4.
    const engine::Quaternion turn = engine::Quaternion::Euler(90.0f * static_cast<float>(i) + 45, 0, 0);
    b.Box({0.02f, 0.3f, 0.12f}, {turn * Vector3{0, 0.21f, 0}, (turn * engine::Quaternion::Euler(0, 25, 0)).EulerAngles()});
  }
  library.Register(std::string(Meshes::FanBlades), std::make_shared<engine::MeshData>(b.Take()));

  b.Box({1, 0.8f, 1}, {{0, 0.4f, 0}}).Box({1.06f, 0.08f, 1.06f}, {{0, 0.04f, 0}});
  library.Register(std::string(Meshes::Barrier), std::make_shared<engine::MeshData>(b.Take()));
  // Nine four-sided points in a grid, standing on the barrier's top at y 0.8 and ending at 1, so
  // that body and spikes together fill the unit height.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      b.Frustum(4, 0.16f, 0, 0.2f,
                {{-0.33f + 0.33f * static_cast<float>(i), 0.9f, -0.33f + 0.33f * static_cast<float>(j)}, {0, 45, 0}});
  library.Register(std::string(Meshes::Spikes), std::make_shared<engine::MeshData>(b.Take()));

  b.Wedge({1, 1, 1}, {{0, 0.5f, 0}});
  library.Register(std::string(Meshes::TrickRamp), std::make_shared<engine::MeshData>(b.Take()));
  // Stripes across the slope (which runs from (y 0, z -0.5) to (y 1, z 0.5)), just above it.
  const Vector3 lift = Vector3{0, 1, -1}.Normalized() * 0.01f;
  for (const float t : {0.15f, 0.45f, 0.75f}) {
    // Stripe and gap are equally wide: the stripes cover 0.15 to 0.3, 0.45 to 0.6 and 0.75 to 0.9
    // of the rise. On this slope z is y - 0.5, which gives each corner.
    const float u = t + 0.15f;
    b.Polygon({Vector3{-0.45f, t, t - 0.5f} + lift, Vector3{0.45f, t, t - 0.5f} + lift, Vector3{0.45f, u, u - 0.5f} + lift,
               Vector3{-0.45f, u, u - 0.5f} + lift},
              {0, 1, -1});
  }
  library.Register(std::string(Meshes::TrickStripes), std::make_shared<engine::MeshData>(b.Take()));

  // Centred on the origin, unlike the level objects that stand on y 0. The bands stick out 0.01
  // beyond the crate's faces to stay visible.
  b.Box({1, 1, 1}).Box({1.02f, 0.12f, 1.02f}).Box({0.12f, 1.02f, 1.02f});  // a crate with bands
  library.Register(std::string(Meshes::Box), std::make_shared<engine::MeshData>(b.Take()));

  // The arch's depth is metres (its object scales width and height only).
  constexpr int kSquares = 12;
  constexpr float kSquare = 1.0f / kSquares;
  for (const float side : {-0.5f, 0.5f}) b.Box({0.04f, 1, 0.3f}, {{side, 0.5f, 0}});
  b.Box({1.04f, 0.16f, 0.26f}, {{0, 0.9f, 0}}).Quad(1, 2 * 0.25f, {{0, 0.01f, 0}});
  library.Register(std::string(Meshes::FinishArch), std::make_shared<engine::MeshData>(b.Take()));
  for (int i = 0; i < kSquares; ++i) {
    const float x = -0.5f + (static_cast<float>(i) + 0.5f) * kSquare;
    for (int row = 0; row < 2; ++row) {
      // Only every other square is made; the gaps show the arch's beam, or its strip on the
      // ground, in the posts' colour.
      if ((i + row) % 2 != 0) continue;
      // This is the square's lower side, 0.82 or 0.9, so the two rows cover the beam's height of
      // 0.82 to 0.98 exactly.
      const float y = 0.86f + 0.08f * static_cast<float>(row) - 0.04f;
      for (const float face : {-0.135f, 0.135f})
        b.Box({kSquare, 0.08f, 0.01f}, {{x, y + 0.04f, face}});
      b.Quad(kSquare, 0.25f, {{x, 0.02f, (static_cast<float>(row) - 0.5f) * 0.25f}});
    }
  }
  library.Register(std::string(Meshes::FinishBanner), std::make_shared<engine::MeshData>(b.Take()));
}

void Dressing(engine::MeshLibrary& library, MeshBuilder& b) {
  b.Frustum(6, 0.22f, 0.15f, 2, {{0, 1, 0}});
  library.Register(std::string(Meshes::TreeTrunk), std::make_shared<engine::MeshData>(b.Take()));
  // Built over the trunk's origin: the largest ball reaches down to y 1.7, below the trunk's top
  // at 2, so the crown never floats.
  b.Sphere(7, 4, 1.5f, {{0, 3.2f, 0}}).Sphere(6, 4, 1, {{0.9f, 2.6f, 0.3f}}).Sphere(6, 4, 0.9f, {{-0.7f, 2.7f, -0.5f}});
  library.Register(std::string(Meshes::TreeCrown), std::make_shared<engine::MeshData>(b.Take()));
  // Three cones narrowing from 1.6 to 0.8 in radius, each 2.2 tall but set only 1.3 higher than
  // the last, so they overlap. The lowest starts at y 1.3 and hides the trunk's top.
  for (int i = 0; i < 3; ++i)
    b.Frustum(7, 1.6f - 0.4f * static_cast<float>(i), 0, 2.2f, {{0, 2.4f + 1.3f * static_cast<float>(i), 0}});
  library.Register(std::string(Meshes::PineCrown), std::make_shared<engine::MeshData>(b.Take()));
  b.Sphere(5, 3, 1, {{0, 0.4f, 0}, {10, 20, 0}, {1.4f, 0.9f, 1.1f}}).Sphere(5, 3, 0.6f, {{1, 0.25f, 0.5f}, {0, 50, 15}});
  library.Register(std::string(Meshes::Rock), std::make_shared<engine::MeshData>(b.Take()));
  b.Frustum(7, 1, 0.85f, 0.7f, {{0, 0.35f, 0}}).Frustum(7, 0.8f, 0.7f, 0.35f, {{0.05f, 0.875f, 0}, {0, 20, 0}});
  library.Register(std::string(Meshes::Mesa), std::make_shared<engine::MeshData>(b.Take()));
  b.Frustum(5, 1, 0, 6, {{0, 3, 0}}).Frustum(5, 0.6f, 0, 3.5f, {{1, 1.75f, 0.4f}, {0, 30, 8}});
  library.Register(std::string(Meshes::IceSpire), std::make_shared<engine::MeshData>(b.Take()));
  // A flattened ball centred on the origin, so half of it lies under the ground and 0.3 shows
  // above.
  b.Sphere(8, 4, 1, {{}, {}, {1, 0.3f, 0.6f}});
  library.Register(std::string(Meshes::Dune), std::make_shared<engine::MeshData>(b.Take()));
  b.Cylinder(7, 0.25f, 3, {{0, 1.5f, 0}});
  for (const float side : {-1.0f, 1.0f}) {
    // The side also shifts the height, so the arms differ: the left one leaves the stem at y 1.1,
    // the right one at 1.7. Each starts at 0.2 from the axis, inside the stem's radius of 0.25.
    b.Cylinder(6, 0.17f, 0.5f, {{side * 0.45f, 1.4f + side * 0.3f, 0}, kAlongX});
    b.Cylinder(6, 0.17f, 0.9f, {{side * 0.62f, 1.8f + side * 0.3f, 0}});
  }
  library.Register(std::string(Meshes::Cactus), std::make_shared<engine::MeshData>(b.Take()));
  // The walls end at y 3, where the roof begins. The roof is 4.6 wide and 5.4 long, so it
  // overhangs the walls by 0.3 at the sides and 0.2 at the ends.
  b.Box({4, 3, 5}, {{0, 1.5f, 0}});
  library.Register(std::string(Meshes::Building), std::make_shared<engine::MeshData>(b.Take()));
  // A gable roof of two ramps back to back, the ridge along z.
  b.Wedge({5.4f, 1.6f, 2.3f}, {{-1.15f, 3.8f, 0}, {0, 90, 0}}).Wedge({5.4f, 1.6f, 2.3f}, {{1.15f, 3.8f, 0}, {0, -90, 0}});
  library.Register(std::string(Meshes::BuildingRoof), std::make_shared<engine::MeshData>(b.Take()));
  b.Sphere(7, 4, 3, {{}, {}, {1.3f, 0.7f, 1}}).Sphere(7, 4, 2.4f, {{3, -0.3f, 0.5f}, {}, {1.2f, 0.7f, 1}})
      .Sphere(7, 4, 2, {{-3, -0.4f, -0.4f}, {}, {1.2f, 0.7f, 1}});
  library.Register(std::string(Meshes::Cloud), std::make_shared<engine::MeshData>(b.Take()));
  b.Quad(1, 1);
  library.Register(std::string(Meshes::Ground), std::make_shared<engine::MeshData>(b.Take()));
}

}  // namespace

void RegisterMeshes(engine::MeshLibrary& library) {
  // One builder serves all the meshes, which relies on Take leaving it empty. Each function must
  // therefore end with a Take, or its last shapes would turn up in the next function's first mesh.
  MeshBuilder builder;
  RiderParts(library, builder);
  BikeParts(library, builder);
  TrafficLights(library, builder);
  LevelObjects(library, builder);
  Dressing(library, builder);
}

}  // namespace content
