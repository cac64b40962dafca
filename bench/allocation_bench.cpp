// Heap allocations per frame (or per physics step), once warmed up, of the engine's per-frame
// paths that no other benchmark runs: touching dynamic bodies in trigger zones, trails and
// particles, camera blending. Goal: "allocs_per_frame" 0 for each (touch input, animators and
// audio report theirs in bench_devices, tweens in bench_tween, the race step in bench_physics).
// Every operator new of the program is counted, and Bullet's allocations through its hook.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include "bench/allocations.h"
#include "engine/anim/particle_effect.h"
#include "engine/anim/trail_renderer.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/loop/clock.h"
#include "engine/physics/colliders.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/world.h"

namespace {

// Bullet allocates nothing before the first world is made, long after static initialisation.
const bool bulletCounted = (btAlignedAllocSetCustom(engine::testing_support::CountedMalloc, std::free), true);

constexpr int kWarmUpFrames = 300;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr float kStepSeconds = 0.02f;

// Runs `frame` until warm, then counts what each timed frame allocates.
template <class Frame>
void CountAllocations(benchmark::State& state, Frame frame) {
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  const engine::bench::AllocationScope timed;
  for (auto _ : state) frame();
  engine::bench::ReportAllocationsPerFrame(state, timed);
}

struct Scene {
  Scene() { world.scenes().CreateScene("Bench"); }
  void Frame(double seconds = kFrameSeconds) {
    clock.Advance(seconds);
    world.loop().RunFrame();
  }
  engine::ManualClock clock;
  engine::World world{clock};
};

// Hears every collision and trigger callback, as game code on a body would.
struct ContactListener : engine::Component {
  void OnCollisionStay(const engine::Collision& collision) override {
    points += static_cast<long>(collision.contacts().size());
  }
  void OnTriggerStay(engine::Collider&) override { ++points; }
  long points = 0;
};

// Keeps its dynamic body sliding to and fro, so it stays awake on the floor.
struct Shover : engine::Component {
  void FixedUpdate() override {
    const float push = (++steps / 25) % 2 ? 4.0f : -4.0f;
    GetComponent<engine::Rigidbody>()->AddForce({push, 0, 0});
  }
  int steps = 0;
};

// Ten dynamic boxes sliding on a floor, each inside a trigger zone: ten touching dynamic pairs
// of four points and ten trigger pairs every step.
void BM_PhysicsStepWithTouchingPairs(benchmark::State& state) {
  Scene scene;
  scene.world.time().SetFixedDeltaTime(kStepSeconds);
  auto& floor = scene.world.Create("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>().SetSize({100, 1, 10});
  for (int i = 0; i < 10; ++i) {
    const float x = -45.0f + 10.0f * static_cast<float>(i);
    auto& zone = scene.world.Create("Zone");
    zone.transform().SetPosition({x, 1, 0});
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetSize({6, 4, 4});
    box.SetTrigger(true);
    auto& crate = scene.world.Create("Crate");
    crate.transform().SetPosition({x, 0.5f, 0});
    crate.AddComponent<engine::BoxCollider>();
    crate.AddComponent<engine::Rigidbody>();
    crate.AddComponent<Shover>();
    crate.AddComponent<ContactListener>();
  }
  CountAllocations(state, [&] { scene.Frame(kStepSeconds); });
}

// Ten trails and ten particle effects on objects circling the origin.
void BM_EffectsFrame(benchmark::State& state) {
  Scene scene;
  std::vector<engine::Transform*> movers;
  for (int i = 0; i < 10; ++i) {
    auto& object = scene.world.Create("Rider");
    auto& trail = object.AddComponent<engine::TrailRenderer>();
    trail.SetTrailSeconds(0.5f);
    trail.SetMinVertexDistance(0.05f);
    auto& dust = object.AddComponent<engine::ParticleEffect>();
    dust.SetRateOverTime(100);
    dust.SetStartLifetimeSeconds(0.5f);
    movers.push_back(&object.transform());
  }
  float angle = 0;
  CountAllocations(state, [&] {
    angle += 0.05f;
    for (auto* mover : movers) mover->SetPosition({10 * std::cos(angle), 0, 10 * std::sin(angle)});
    scene.Frame();
  });
}

// A real camera following one of two riders, switching between their virtual cameras, with a
// blend, every second.
void BM_CameraBlendFrame(benchmark::State& state) {
  Scene scene;
  auto& brain = scene.world.Create("Main Camera").AddComponent<engine::CameraBrain>();
  brain.blends().SetDefault(0.5f);
  engine::VirtualCamera* cameras[2];
  engine::Transform* riders[2];
  for (int i = 0; i < 2; ++i) {
    riders[i] = &scene.world.Create("Rider").transform();
    cameras[i] = &scene.world.Create(i ? "Fly" : "Follow").AddComponent<engine::VirtualCamera>();
    cameras[i]->SetFollow(riders[i]);
    cameras[i]->SetLookAt(riders[i]);
    cameras[i]->SetFollowOffset({0, 3, -6});
    cameras[i]->SetDamping(0.3f);
  }
  int frame = 0;
  CountAllocations(state, [&] {
    ++frame;
    for (auto* rider : riders) rider->SetPosition({0, 0, 0.3f * static_cast<float>(frame)});
    if (frame % 60 == 0) cameras[1]->SetPriority(cameras[1]->priority() ? 0 : 10);
    scene.Frame();
  });
}

}  // namespace

BENCHMARK(BM_PhysicsStepWithTouchingPairs);
BENCHMARK(BM_EffectsFrame);
BENCHMARK(BM_CameraBlendFrame);
