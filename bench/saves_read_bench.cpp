/*
 * Times reading a packed save back into its parsed form as the number of its placements grows. One
 * packer both writes the input and unpacks it, so the secrets match; the unpacked JSON then goes
 * through the converter and on to the parser.
 */
#include <cstdint>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "engine/loop/clock.h"
#include "saves/format/save_packer.h"
#include "saves/model/save_parser.h"
#include "saves/pipeline/save_converter.h"
#include "saves/pipeline/save_converters.h"
#include "tests/support/game_types.h"

namespace {

const saves::SaveSecrets kSecrets{{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB,
                                   0xCC, 0xDD, 0xEE, 0xFF, 0x01, 0x12, 0x23, 0x34, 0x45, 0x56, 0x67,
                                   0x78, 0x89, 0x9A, 0xAB, 0xBC, 0xCD, 0xDE, 0xEF, 0xF0, 0x02},
                                  {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x71}};

// A save whose interstitial state has `members` placements, one shown item each.
nlohmann::ordered_json SaveWithMembers(std::int64_t members) {
  nlohmann::ordered_json placements = nlohmann::ordered_json::object();
  // Appending straight to the ordered object's underlying vector skips the linear key search that
  // operator[] makes, which would make building 100,000 members quadratic. Nothing checks for
  // duplicates here, so the index in the key is what keeps the names unique.
  auto& entries = placements.get_ref<nlohmann::ordered_json::object_t&>();
  for (std::int64_t i = 0; i < members; ++i)
    entries.emplace_back("placement_" + std::to_string(i),
                         nlohmann::ordered_json::array({{{"ShowTime", {{"$date", 1796119200000 + i}}}}}));
  return {{"header", {{"saveDate", {{"$date", 1796119200000}}}, {"serializationVersion", 8}}},
          {"LevelSave", {{"Level", 37}}},
          {"Interstitial", {{"IsInterstitialDisable", false}, {"PlacementForItems", std::move(placements)}}}};
}

// What the start-up does with the file's bytes: unpack (decrypt and BSON), convert, parse.
void BM_ReadSave(benchmark::State& state) {
  const saves::SavePacker packer(kSecrets);
  saves::SaveConverter converter;
  // The 8 matches the serializationVersion that SaveWithMembers writes; change them together.
  converter.AddConverter(std::make_shared<saves::DropOlderSavesConverter>(8));
  const engine::ManualClock clock;
  const saves::SaveParser parser(clock, testing_support::GameSaveRegistry());
  // Packed once before the loop, so building and packing stay out of the timing.
  const auto bytes = packer.Pack(SaveWithMembers(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(parser.FromJson(converter.ConvertToLatest(packer.Unpack(bytes))));
  // With 1,000 members, 50 iterations count as 50,000 items; a steady rate across the sizes means
  // linear growth.
  state.SetItemsProcessed(state.iterations() * state.range(0));  // members per second
}
BENCHMARK(BM_ReadSave)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
