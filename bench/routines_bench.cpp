// Routines and tasks on the frame loop.
// Routine pass: 1,000 routines whose WaitUntil conditions stay false; goal under 10 ns per
// routine a frame (the "per_routine" counter, in seconds), with no allocation on the pass.
// Task hop: one task suspended on a main-thread queue and resumed by its drain; goal under 1 us.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/loop/awaiters.h"
#include "engine/loop/clock.h"
#include "engine/loop/loop.h"

namespace {

constexpr int kRoutines = 1000;

engine::Routine WaitForever(const bool& flag) { co_await engine::WaitUntil([&flag] { return flag; }); }

void BM_RoutinePassOfWaitingRoutines(benchmark::State& state) {
  engine::ManualClock clock;
  engine::Loop loop(clock);
  const bool never = false;
  int owner = 0;
  for (int i = 0; i < kRoutines; ++i) loop.routines().Start(&owner, WaitForever(never));
  loop.RunFrame();
  for (auto _ : state) {
    clock.Advance(1.0 / 60);
    loop.routines().ResumeFrameWaits();
  }
  state.counters["per_routine"] = benchmark::Counter(
      kRoutines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RoutinePassOfWaitingRoutines);

engine::Task<void> HopForever(engine::MainThreadQueue& queue, const bool& stop, std::int64_t& hops) {
  while (!stop) {
    co_await engine::ResumeOn(queue);
    ++hops;
  }
}

void BM_TaskHopThroughTheMainThreadQueue(benchmark::State& state) {
  engine::MainThreadQueue queue;
  bool stop = false;
  std::int64_t hops = 0;
  engine::Task<void> task = HopForever(queue, stop, hops);
  for (auto _ : state) queue.Drain();
  stop = true;
  queue.Drain();
  benchmark::DoNotOptimize(hops);
}
BENCHMARK(BM_TaskHopThroughTheMainThreadQueue);

}  // namespace
