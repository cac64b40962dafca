#pragma once

#include <benchmark/benchmark.h>

#include "tests/support/allocation_counter.h"

namespace engine::bench {

using testing_support::AllocationScope;

// Reports the heap allocations made since `timed` per iteration as "allocs_per_frame" (the goal
// for the engine's per-frame paths is 0). Make `timed` after the warm-up, just before the timed
// loop, and report right after it.
inline void ReportAllocationsPerFrame(benchmark::State& state, const AllocationScope& timed) {
  const double perFrame = static_cast<double>(timed.count()) / static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = perFrame;
}

}  // namespace engine::bench
