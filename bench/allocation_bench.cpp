// Heap allocations per frame (or per physics step) of the engine's per-frame paths, once warmed
// up: touching dynamic bodies and trigger zones, finger delivery, trails, particles, animators,
// tweens and camera blending. Goal: "allocs_per_frame" 0 for each. Every operator new of the
// program is counted (tests/support/allocation_counter.h), and Bullet's own allocations through
// its allocator hook.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/anim/animator.h"
#include "engine/anim/particle_effect.h"
#include "engine/anim/trail_renderer.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/input/finger_source.h"
#include "engine/input/touch_input.h"
#include "engine/loop/clock.h"
#include "engine/physics/collision.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"
#include "tests/support/allocation_counter.h"

namespace {

using engine::testing_support::AllocationScope;

// Bullet allocates nothing before the first world is made, long after static initialisation.
const bool bulletCounted = (btAlignedAllocSetCustom(engine::testing_support::CountedMalloc, std::free), true);

constexpr int kWarmUpFrames = 300;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr float kStepSeconds = 0.02f;

// Runs `frame` until warm, then counts what each timed frame allocates.
template <class Frame>
void CountAllocations(benchmark::State& state, Frame frame) {
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  const AllocationScope timed;
  for (auto _ : state) frame();
  state.counters["allocs_per_frame"] =
      static_cast<double>(timed.count()) / static_cast<double>(state.iterations());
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

void BM_TouchFrameWithTwoFingers(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "vq-bench-allocations";
  {
    engine::ManualClock clock;
    engine::Loop loop(clock);
    engine::Platform platform(folder);
    engine::TouchInput input(loop, platform);
    engine::FingerSource fingers(input);
    float sum = 0;
    for (auto event : {engine::FingerEvent::Down, engine::FingerEvent::Update, engine::FingerEvent::Up})
      for (int i = 0; i < 3; ++i)
        input.AddListener(event, [&sum](const engine::Finger& f) { sum += f.scaledDelta.x; });
    int frame = 0;
    CountAllocations(state, [&] {
      // Every 20 frames the second finger lifts and lands again.
      ++frame;
      fingers.Press(1, {100.0f + static_cast<float>(frame % 50), 100});
      if (frame % 20 == 0) fingers.Release(2);
      else fingers.Press(2, {500.0f - static_cast<float>(frame % 50), 900});
      clock.Advance(kFrameSeconds);
      loop.RunFrame();
    });
    benchmark::DoNotOptimize(sum);
  }
  std::filesystem::remove_all(folder);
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

void BM_AnimatorFrame(benchmark::State& state) {
  Scene scene;
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddTrigger("isAirMoving").AddTrigger("isGroundMoving").AddFloat("bend");
  controller->AddState("Ground").AddState("Air");
  controller->AddTransition("Ground", "Air", {engine::AnimatorCondition::If("isAirMoving")}, 0.1f)
      .AddTransition("Air", "Ground", {engine::AnimatorCondition::If("isGroundMoving")}, 0.1f);
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < 10; ++i)
    animators.push_back(&scene.world.Create("Rider").AddComponent<engine::Animator>(controller));
  constexpr int kAir = engine::Animator::StringToHash("isAirMoving");
  constexpr int kGround = engine::Animator::StringToHash("isGroundMoving");
  constexpr int kBend = engine::Animator::StringToHash("bend");
  int frame = 0;
  CountAllocations(state, [&] {
    ++frame;
    for (auto* animator : animators) {
      animator->SetFloat(kBend, static_cast<float>(frame % 7) / 7);
      if (frame % 10 == 0) animator->SetTrigger(frame % 20 ? kAir : kGround);
    }
    scene.Frame();
  });
}

void BM_TweensFrame(benchmark::State& state) {
  Scene scene;
  auto& tweens = engine::TweenManager::Of(scene.world);
  std::vector<float> values(100);
  for (int i = 0; i < 100; ++i) {
    auto& object = scene.world.Create("Tweened");
    tweens.Move(object.transform(), {static_cast<float>(i), 1, 0}, 1).SetLoops(-1, engine::LoopType::Yoyo);
    tweens.To([&values, i] { return values[i]; }, [&values, i](float v) { values[i] = v; }, 1, 0.5f)
        .SetLoops(-1);
  }
  CountAllocations(state, [&] { scene.Frame(); });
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
BENCHMARK(BM_TouchFrameWithTwoFingers);
BENCHMARK(BM_EffectsFrame);
BENCHMARK(BM_AnimatorFrame);
BENCHMARK(BM_TweensFrame);
BENCHMARK(BM_CameraBlendFrame);
