// One race frame of the real game without drawing: 1/60 s of game time with its physics steps,
// the shipped riders (player and bots) all riding a long wide road of a dressed area.
// Goals (0.2 x the Godot 3 peer's 52 us and 375 us measured on this machine): a frame costs at
// most 10 us with 8 riders and at most 75 us with 64 ("us_per_frame"), and the cost per rider at
// 64 is at most 1.1 x that at 8 ("us_per_rider"). A steady frame allocates nothing
// ("allocs_per_frame", Bullet's own included: the physics pools them, taking fresh blocks from
// operator new; goal 0 with 8 riders); a frame in which
// a rider changes its state starts a routine and is counted apart ("allocs_per_switch_frame").
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/race_scene.h"
#include "tests/support/allocation_counter.h"

namespace {

using engine::testing_support::AllocationScope;

double PerFrame(std::uint64_t count, long frames) {
  return frames > 0 ? static_cast<double>(count) / static_cast<double>(frames) : 0;
}

void BM_RaceFrame(benchmark::State& state) {
  const int riders = static_cast<int>(state.range(0));
  bench::RaceScene scene(std::filesystem::path(VQ_SOURCE_ROOT) / "resources", riders);
  scene.Start();
  double seconds = 0;
  long frames = 0, switchFrames = 0, starts = 1;
  std::uint64_t steadyAllocations = 0, switchAllocations = 0;
  for (auto _ : state) {
    // Riders at the finish or down the abyss: a fresh race, outside the timed frame.
    if (!scene.AllRiding()) {
      scene.Start();
      ++starts;
    }
    const std::uint64_t routines = scene.RoutinesStarted();
    const AllocationScope allocations;
    const auto begin = std::chrono::steady_clock::now();
    scene.Tick();
    const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const std::uint64_t made = allocations.count();
    state.SetIterationTime(frame);
    seconds += frame;
    ++frames;
    if (scene.RoutinesStarted() != routines) {
      ++switchFrames;
      switchAllocations += made;
    } else {
      steadyAllocations += made;
    }
  }
  const double usPerFrame = frames > 0 ? seconds * 1e6 / static_cast<double>(frames) : 0;
  state.counters["us_per_frame"] = usPerFrame;
  state.counters["us_per_rider"] = usPerFrame / riders;
  state.counters["races"] = static_cast<double>(starts);
  state.counters["allocs_per_frame"] = PerFrame(steadyAllocations, frames - switchFrames);
  state.counters["switch_frames"] = static_cast<double>(switchFrames);
  state.counters["allocs_per_switch_frame"] = PerFrame(switchAllocations, switchFrames);
  state.SetLabel(riders <= 8 ? "goal: <= 10 us/frame, 0 allocs/frame"
                 : riders >= 64 ? "goal: <= 75 us/frame, us_per_rider <= 1.1 x at 8"
                                : "between the two goals");
}

}  // namespace

BENCHMARK(BM_RaceFrame)->Arg(8)->Arg(32)->Arg(64)->UseManualTime()->Unit(benchmark::kMicrosecond);
