// The tween stage's cost per tween: 1,000 endless tweens advanced once a frame, of game objects'
// positions and of plain floats. Goals: under 100 ns per tween (the "per_tween" counter, in
// seconds) and no heap allocation once warm ("allocs_per_frame" 0).
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/allocations.h"
#include "engine/loop/clock.h"
#include "engine/scene/world.h"
#include "engine/tween/tween_manager.h"

namespace {

constexpr int kTweens = 1000;

void RunFrames(benchmark::State& state, bool transforms) {
  engine::ManualClock clock;
  engine::World world(clock);
  world.scenes().CreateScene("Bench");
  engine::TweenManager& tweens = engine::TweenManager::Of(world);
  std::vector<float> values(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    auto tween =
        transforms
            ? tweens.Move(world.Create("Tweened").transform(), {static_cast<float>(i), 1, 0}, 1)
            : tweens.To([&values, i] { return values[i]; },
                        [&values, i](float v) { values[i] = v; }, static_cast<float>(i), 1);
    tween.SetLoops(-1, engine::LoopType::Yoyo);
  }
  auto frame = [&] {
    clock.Advance(1.0 / 60);
    world.loop().RunFrame();
  };
  for (int i = 0; i < 60; ++i) frame();  // every tween starts, and loops
  const engine::bench::AllocationScope timed;
  for (auto _ : state) frame();
  engine::bench::ReportAllocationsPerFrame(state, timed);
  state.counters["per_tween"] = benchmark::Counter(
      kTweens, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameWith1000TransformTweens(benchmark::State& state) { RunFrames(state, true); }
void BM_FrameWith1000ValueTweens(benchmark::State& state) { RunFrames(state, false); }

}  // namespace

BENCHMARK(BM_FrameWith1000TransformTweens);
BENCHMARK(BM_FrameWith1000ValueTweens);
