// Filling every game configuration object from the shipped config texts, read through an
// in-memory provider: what the start-up's fill costs once the values are in.
// Goal: under 1 ms for all of them. And reading one config value of many members (a mistaken or
// hostile remote text): linear in the members, time per member within 2x from 1,000 to 100,000.
#include <benchmark/benchmark.h>

#include <string>

#include "configs/filling/config_application.h"
#include "configs/filling/configurable_provider.h"
#include "configs/filling/json_reading.h"
#include "configs/filling/parser.h"
#include "levels/level_settings.h"
#include "tests/configs/filling/memory_config_provider.h"
#include "tests/configs/filling/shipped_config_texts.h"
#include "tests/support/game_types.h"

namespace {

void FillEveryConfigurationObject(benchmark::State& state) {
  configs::testing::MemoryConfigProvider texts(configs::testing::ShippedConfigTexts());
  di::InjectionBinder binder;
  testing_support::RegisterGameTypes(binder);
  configs::BindConfigApplication(binder, texts, texts);
  const auto filler = binder.GetInstance<configs::ConfigTypeFiller>();
  const auto configurables = binder.GetInstance<configs::ConfigurableProvider>()->Configurables();
  for (auto _ : state)
    for (const auto& configurable : configurables) filler->Fill(configurable);
}
BENCHMARK(FillEveryConfigurationObject)->Unit(benchmark::kMicrosecond);

void ReadAConfigValueOfManyMembers(benchmark::State& state) {
  std::string text = "{";
  for (int i = 0; i < state.range(0); ++i) text += (i == 0 ? "\"m" : ",\"m") + std::to_string(i) + "\": " + std::to_string(i);
  text += "}";
  const configs::Parser parser;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        parser.ParseJson("levels_settings", text, configs::ConfigValueTypeOf<levels::LevelSettings>()));
  state.SetItemsProcessed(state.iterations() * state.range(0));  // members per second
}
BENCHMARK(ReadAConfigValueOfManyMembers)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
