// Spline path queries on a winding 1 km road (about 4,200 vertices at the default spacing).
// Goal: a closest-time lookup under 1 µs, so every rider can make one per physics step.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/loop/clock.h"
#include "engine/math/random.h"
#include "engine/scene/world.h"
#include "engine/spline/spline_path.h"

namespace {

struct Road {
  Road() {
    world.scenes().CreateScene("Bench");
    std::vector<engine::Vector3> points;
    for (int i = 0; i <= 50; ++i)
      points.emplace_back(i % 2 == 0 ? 0.0f : 6.0f, 0.2f * (i % 3), 20.0f * i);
    path = &world.Create("Road").AddComponent<engine::SplinePath>();
    path->SetControlPoints(points);
  }

  engine::ManualClock clock;
  engine::World world{clock};
  engine::SplinePath* path = nullptr;
};

// A rider moving along the road, 1.5 m off its centre: each query lands near the previous one.
void BM_ClosestTimeAlongTheRoad(benchmark::State& state) {
  Road road;
  std::vector<engine::Vector3> riders;
  for (float time = 0; time <= 1; time += 0.0003f)
    riders.push_back(road.path->PointAt(time) + road.path->NormalAt(time) * 1.5f);
  size_t next = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(road.path->ClosestTime(riders[next++ % riders.size()]));
}

// Points anywhere near the road: each query starts far from its answer.
void BM_ClosestTimeScattered(benchmark::State& state) {
  Road road;
  engine::Random random(7);
  std::vector<engine::Vector3> points;
  for (int i = 0; i < 1024; ++i)
    points.emplace_back(random.Range(-10.0f, 16.0f), random.Range(-2.0f, 4.0f),
                        random.Range(0.0f, 1000.0f));
  size_t next = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(road.path->ClosestTime(points[next++ % points.size()]));
}

void BM_PointAndRotationAtTime(benchmark::State& state) {
  Road road;
  float time = 0;
  for (auto _ : state) {
    time += 0.0003f;
    if (time > 1) time = 0;
    benchmark::DoNotOptimize(road.path->PointAt(time));
    benchmark::DoNotOptimize(road.path->RotationAt(time));
  }
}

}  // namespace

BENCHMARK(BM_ClosestTimeAlongTheRoad);
BENCHMARK(BM_ClosestTimeScattered);
BENCHMARK(BM_PointAndRotationAtTime);
