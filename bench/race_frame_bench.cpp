// One race frame of the real game without drawing: 1/60 s of game time with its physics steps,
// the shipped riders (player and bots) all riding a long wide road of a dressed area.
// Goals (0.2 x the Godot 3 peer's 52 us and 375 us measured on this machine): a frame costs at
// most 10 us with 8 riders and at most 75 us with 64 ("us_per_frame"), and the cost per rider at
// 64 is at most 1.1 x that at 8 ("us_per_rider").
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/race_scene.h"

namespace {

void BM_RaceFrame(benchmark::State& state) {
  const int riders = static_cast<int>(state.range(0));
  bench::RaceScene scene(std::filesystem::path(VQ_SOURCE_ROOT) / "resources", riders);
  scene.Start();
  double seconds = 0;
  long frames = 0, starts = 1;
  for (auto _ : state) {
    // Riders at the finish or down the abyss: a fresh race, outside the timed frame.
    if (!scene.AllRiding()) {
      scene.Start();
      ++starts;
    }
    const auto begin = std::chrono::steady_clock::now();
    scene.Tick();
    const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    state.SetIterationTime(frame);
    seconds += frame;
    ++frames;
  }
  const double usPerFrame = frames > 0 ? seconds * 1e6 / static_cast<double>(frames) : 0;
  state.counters["us_per_frame"] = usPerFrame;
  state.counters["us_per_rider"] = usPerFrame / riders;
  state.counters["races"] = static_cast<double>(starts);
  state.SetLabel(riders <= 8 ? "goal: <= 10 us/frame" : "goal: <= 75 us/frame, us_per_rider <= 1.1 x at 8");
}

}  // namespace

BENCHMARK(BM_RaceFrame)->Arg(8)->Arg(64)->UseManualTime()->Unit(benchmark::kMicrosecond);
