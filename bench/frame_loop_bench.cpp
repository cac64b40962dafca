// Frame-loop overhead per component call: 1,000 components with Update and LateUpdate.
// Goal: under 20 ns per call (the "per_call" counter, in seconds).
#include <benchmark/benchmark.h>

#include "engine/loop/clock.h"
#include "engine/scene/world.h"

namespace {

constexpr int kComponents = 1000;

struct Ticker : engine::Component {
  int updates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++updates; }
};

// A component the loop should skip: it opts into no per-frame call.
struct Idle : engine::Component {};

void RunFrames(benchmark::State& state, bool withTickers) {
  engine::ManualClock clock;
  engine::World world(clock);
  world.scenes().CreateScene("Bench");
  for (int i = 0; i < kComponents; ++i) {
    auto& object = world.Create("Object");
    if (withTickers)
      object.AddComponent<Ticker>();
    else
      object.AddComponent<Idle>();
  }
  world.loop().RunFrame();  // pending Starts
  for (auto _ : state) {
    clock.Advance(1.0 / 60);
    world.loop().RunFrame();
  }
  const double calls = withTickers ? 2.0 * kComponents : 0;
  if (calls > 0)
    state.counters["per_call"] = benchmark::Counter(
        calls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FrameWith1000UpdatingComponents(benchmark::State& state) { RunFrames(state, true); }
void BM_FrameWith1000IdleComponents(benchmark::State& state) { RunFrames(state, false); }

}  // namespace

BENCHMARK(BM_FrameWith1000UpdatingComponents);
BENCHMARK(BM_FrameWith1000IdleComponents);
