// Per-frame costs of the device-facing engine parts: touch input with two fingers held, rider
// animators, and playing audio sources. Goals: under 2 µs for a touch frame, under 200 ns per
// animator and per audio source ("per_object", in seconds), and no heap allocation once warm
// ("allocs_per_frame" 0).
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>

#include "bench/allocations.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/input/finger_source.h"
#include "engine/input/touch_input.h"
#include "engine/loop/clock.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"

namespace {

constexpr int kObjects = 100;
constexpr int kWarmUpFrames = 60;  // every container at its steady size

// Inverting an iteration-invariant rate gives seconds per object: with 100 objects and a frame of
// 10 µs the rate is 10,000,000 objects a second, reported as 1e-7, or 100 ns.
void PerObject(benchmark::State& state) {
  state.counters["per_object"] = benchmark::Counter(
      kObjects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Both fingers go down before the warm-up and are never lifted, so the timed frames measure held,
// moving touches. The Down and Up listeners are registered too.
void BM_TouchFrameWithTwoFingersAndThreeListenersPerEvent(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "vq-bench-touch";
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
    fingers.Press(1, {100, 100});
    fingers.Press(2, {500, 900});
    float x = 0;
    auto frame = [&] {
      // `x` grows by one each frame, so both fingers have a new position every time, moving
      // towards each other.
      x += 1;
      fingers.Move(1, {100 + x, 100});
      fingers.Move(2, {500 - x, 900});
      clock.Advance(1.0 / 60);
      loop.RunFrame();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    const engine::bench::AllocationScope timed;
    for (auto _ : state) frame();
    engine::bench::ReportAllocationsPerFrame(state, timed);
    // Keeps the listeners' sum in use, so that the compiler can't drop the work that feeds it.
    benchmark::DoNotOptimize(sum);
  }
  // The block above has ended, so the platform using this folder is destroyed before the folder is
  // deleted.
  std::filesystem::remove_all(folder);
}

// Builds one controller that all the animators share through a const pointer. The two ways out of
// "Ground" both need "isAirMoving" and differ on "isAirTrick", so at most one of them can match at
// a time.
std::shared_ptr<const engine::AnimatorController> RiderController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddBool("isWin").AddBool("isDead").AddBool("isAirTrick").AddTrigger("isGroundMoving");
  controller->AddTrigger("isAirMoving").AddFloat("bend");
  controller->AddState("Ground").AddState("Air").AddState("AirTrick").AddState("Win").AddState("Dead");
  using engine::AnimatorCondition;
  controller->AddAnyStateTransition("Dead", {AnimatorCondition::If("isDead")}, 0.2f)
      .AddAnyStateTransition("Win", {AnimatorCondition::If("isWin")}, 0.2f)
      .AddTransition("Ground", "Air",
                     {AnimatorCondition::If("isAirMoving"), AnimatorCondition::IfNot("isAirTrick")})
      .AddTransition("Ground", "AirTrick",
                     {AnimatorCondition::If("isAirMoving"), AnimatorCondition::If("isAirTrick")})
      .AddTransition("Air", "Ground", {AnimatorCondition::If("isGroundMoving")})
      .AddTransition("AirTrick", "Ground", {AnimatorCondition::If("isGroundMoving")});
  return controller;
}

// Each frame every animator gets its bend and, every other frame, a take-off or a landing.
void BM_AnimatorFrame(benchmark::State& state) {
  // The hashes are worked out at compile time, so the timed frames set parameters without hashing
  // names.
  constexpr int kBend = engine::Animator::StringToHash("bend");
  constexpr int kAir = engine::Animator::StringToHash("isAirMoving");
  constexpr int kGround = engine::Animator::StringToHash("isGroundMoving");
  engine::ManualClock clock;
  engine::World world(clock);
  world.scenes().CreateScene("Bench");
  const auto controller = RiderController();
  std::vector<engine::Animator*> animators;
  for (int i = 0; i < kObjects; ++i)
    animators.push_back(&world.Create("Rider").AddComponent<engine::Animator>(controller));
  int frame = 0;
  auto runFrame = [&] {
    ++frame;
    for (auto* animator : animators) {
      // The bend runs through 0, 1/7 and so on up to 6/7, then starts again, so its value changes
      // every frame.
      animator->SetFloat(kBend, static_cast<float>(frame % 7) / 7);
      // Odd frames alternate the triggers: frame 1 sets kAir, frame 3 kGround, frame 5 kAir, and
      // even frames set none. "isAirTrick", "isWin" and "isDead" are left alone here, so the
      // riders go between "Ground" and "Air".
      if (frame % 2) animator->SetTrigger(frame % 4 == 1 ? kAir : kGround);
    }
    clock.Advance(1.0 / 60);
    world.loop().RunFrame();
  };
  // `frame` carries on from the warm-up into the timed loop, so the first timed frame is number
  // 61, a take-off.
  for (int i = 0; i < kWarmUpFrames; ++i) runFrame();
  const engine::bench::AllocationScope timed;
  for (auto _ : state) runFrame();
  engine::bench::ReportAllocationsPerFrame(state, timed);
  PerObject(state);
}

// Measures steady playback: the sources are started once, and after that a frame just advances the
// clock and runs the loop.
void BM_AudioSourceFrame(benchmark::State& state) {
  engine::ManualClock clock;
  engine::World world(clock);
  world.scenes().CreateScene("Bench");
  const auto clip = std::make_shared<engine::AudioClip>("Theme", 60.0f);
  for (int i = 0; i < kObjects; ++i) {
    auto& source = world.Create("Speaker").AddComponent<engine::AudioSource>();
    source.SetClip(clip);
    // The clip is 60 seconds long, which is 3,600 frames at 1/60 s. Looping keeps the sources
    // playing when the benchmark runs for more frames than that.
    source.SetLoop(true);
    source.Play();
  }
  auto frame = [&] {
    clock.Advance(1.0 / 60);
    world.loop().RunFrame();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  // Made after the warm-up, so that allocations from setting up and from containers still growing
  // are not counted.
  const engine::bench::AllocationScope timed;
  for (auto _ : state) frame();
  engine::bench::ReportAllocationsPerFrame(state, timed);
  PerObject(state);
}

}  // namespace

BENCHMARK(BM_TouchFrameWithTwoFingersAndThreeListenersPerEvent);
BENCHMARK(BM_AnimatorFrame);
BENCHMARK(BM_AudioSourceFrame);
