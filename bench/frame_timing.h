#pragma once

#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/allocations.h"

namespace engine::bench {

// Runs `frame` `warmUpFrames` times, then once per benchmark iteration, and reports the timed
// frames' wall time as "us_per_frame" and their heap allocations as "allocs_per_frame".
template <class Frame>
void TimeFrames(benchmark::State& state, int warmUpFrames, Frame&& frame) {
  for (int i = 0; i < warmUpFrames; ++i) frame();
  const AllocationScope timed;
  const auto begin = std::chrono::steady_clock::now();
  for (auto _ : state) frame();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  ReportAllocationsPerFrame(state, timed);
  state.counters["us_per_frame"] = seconds * 1e6 / static_cast<double>(state.iterations());
}

}  // namespace engine::bench
