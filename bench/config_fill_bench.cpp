// Filling every game configuration object from the shipped config texts, read through an
// in-memory provider: what the start-up's fill costs once the values are in.
// Goal: under 1 ms for all of them.
#include <benchmark/benchmark.h>

#include "configs/config_application.h"
#include "configs/configurable_provider.h"
#include "tests/configs/application/memory_config_provider.h"
#include "tests/configs/application/shipped_config_texts.h"

namespace {

void FillEveryConfigurationObject(benchmark::State& state) {
  configs::testing::MemoryConfigProvider texts(configs::testing::ShippedConfigTexts());
  di::InjectionBinder binder;
  configs::BindConfigApplication(binder, texts, texts);
  const auto filler = binder.GetInstance<configs::ConfigTypeFiller>();
  const auto configurables = binder.GetInstance<configs::ConfigurableProvider>()->Configurables();
  for (auto _ : state)
    for (const auto& configurable : configurables) filler->Fill(configurable);
}
BENCHMARK(FillEveryConfigurationObject)->Unit(benchmark::kMicrosecond);

}  // namespace
