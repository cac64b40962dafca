// Building a race level: the busiest shipped area (Area_11: six roads, eighteen objects, four
// environments) made into its object tree by the race's dresser, as a level preparation does,
// then taken away again outside the timing. The level's start (its riders) is not part of it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "content/physics_layers.h"
#include "content/race_area_dresser.h"
#include "engine/loop/clock.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "levels/area_data.h"
#include "levels/area_template.h"

namespace {

levels::AreaData ShippedArea(const char* id) {
  std::ifstream in(std::filesystem::path(VQ_SOURCE_ROOT) / "resources/Levels/Generated" / (std::string(id) + ".json"));
  return levels::ReadArea(nlohmann::ordered_json::parse(in), id);
}

void BM_BuildShippedLevel(benchmark::State& state) {
  engine::ManualClock clock;
  engine::World world{clock};
  world.scenes().CreateScene("Game");
  content::ApplyPhysicsLayers(world);
  const levels::AreaTemplate area(ShippedArea("Area_11"), std::make_shared<content::RaceAreaDresser>());
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    engine::GameObject& level = area.Instantiate(world, nullptr);
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
    world.DestroyImmediate(level);
  }
}

}  // namespace

BENCHMARK(BM_BuildShippedLevel)->UseManualTime()->Unit(benchmark::kMillisecond);
