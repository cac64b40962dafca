// Costs of the dependency-injection context on hot paths. Goals: a parameterless signal dispatched
// to 3 listeners in under 100 ns, within 5 times the cost of 3 direct virtual calls, and with no
// allocation ("allocations" per dispatch).
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/di/command_binder.h"

namespace {
std::size_t allocations = 0;  // by this program's operator new, below
}  // namespace

// Kept out of line so the compiler does not pair the malloc and free across them.
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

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
  const std::size_t before = allocations;
  for (auto _ : state) tick.Dispatch();
  state.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
  benchmark::DoNotOptimize(calls);
}

// The reference for the dispatch: the same three handlers reached through virtual calls.
struct Handler {
  virtual ~Handler() = default;
  virtual void OnTick() = 0;
};
struct Counting final : Handler {
  explicit Counting(int& calls) : calls(calls) {}
  void OnTick() override { ++calls; }
  int& calls;
};

void BM_ThreeDirectVirtualCalls(benchmark::State& state) {
  int calls = 0;
  std::vector<std::unique_ptr<Handler>> handlers;
  for (int i = 0; i < 3; ++i) handlers.push_back(std::make_unique<Counting>(calls));
  for (auto _ : state) {
    for (auto& handler : handlers) {
      Handler* target = handler.get();
      benchmark::DoNotOptimize(target);  // keeps the call virtual
      target->OnTick();
    }
  }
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
BENCHMARK(BM_ThreeDirectVirtualCalls);
BENCHMARK(BM_DispatchToThreeCommandSequence);
BENCHMARK(BM_ResolveSingleInstance);
