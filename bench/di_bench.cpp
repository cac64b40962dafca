// Costs of the dependency-injection context on hot paths. Goal: a parameterless signal dispatched
// to 3 listeners in under 100 ns.
#include <benchmark/benchmark.h>

#include "core/di/command_binder.h"

namespace {

struct Tick : di::Signal<> {};

struct Counter {
  int value = 0;
};

struct Step : di::Command {
  di::Inject<Counter> counter{this};
  void Execute() override { ++counter->value; }
};

void BM_DispatchToThreeListeners(benchmark::State& state) {
  Tick tick;
  int calls = 0;
  for (int i = 0; i < 3; ++i) tick.AddListener([&calls] { ++calls; });
  for (auto _ : state) tick.Dispatch();
  benchmark::DoNotOptimize(calls);
}

void BM_DispatchToThreeCommandSequence(benchmark::State& state) {
  di::InjectionBinder binder;
  di::CommandBinder commands(binder);
  binder.Bind<Counter>().ToSingleton();
  commands.Bind<Tick>().To<Step>().To<Step>().To<Step>().InSequence();
  auto tick = binder.GetInstance<Tick>();
  for (auto _ : state) tick->Dispatch();
  benchmark::DoNotOptimize(binder.GetInstance<Counter>()->value);
}

void BM_ResolveSingleInstance(benchmark::State& state) {
  di::InjectionBinder binder;
  binder.Bind<Counter>().ToSingleton();
  for (auto _ : state) benchmark::DoNotOptimize(binder.GetInstance<Counter>());
}

}  // namespace

BENCHMARK(BM_DispatchToThreeListeners);
BENCHMARK(BM_DispatchToThreeCommandSequence);
BENCHMARK(BM_ResolveSingleInstance);
