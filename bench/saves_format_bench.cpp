/*
 * Times two costs separately: packing a save of a few small members, and constructing the packer
 * from its secrets. Both benchmarks use the same fixed secrets, and the packing one builds its
 * packer and save before the loop, so neither is part of its figure.
 */
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "saves/format/save_packer.h"

namespace {

const saves::SaveSecrets kSecrets{{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB,
                                   0xCC, 0xDD, 0xEE, 0xFF, 0x01, 0x12, 0x23, 0x34, 0x45, 0x56, 0x67,
                                   0x78, 0x89, 0x9A, 0xAB, 0xBC, 0xCD, 0xDE, 0xEF, 0xF0, 0x02},
                                  {0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F, 0x60, 0x71}};

// The game's save: header, level, user, a wallet of a few accounts, both ad components.
nlohmann::ordered_json TypicalSave() {
  nlohmann::ordered_json save = nlohmann::ordered_json::parse(R"({
    "header": {"saveDate": {"$date": 1796119200000}, "serializationVersion": 8},
    "LevelSave": {"Level": 37}, "User": {"Name": "Player 4711"},
    "Wallet": {"accounts": []}, "Ads": {"ShouldDisable": false},
    "Interstitial": {"IsInterstitialDisable": false, "PlacementForItems": {}}})");
  for (const char* currency : {"Coins", "Gems", "Tickets", "Keys"}) {
    save["Wallet"]["accounts"].push_back({{"currency", currency}, {"amount", 12500}, {"limit", 999999}});
  }
  for (const char* placement : {"shop", "garage", "finish"}) {
    // Each inner list of string-keyed pairs becomes an object, and the outer list an array, so
    // "shop" holds two objects: boost with count 3 and skin with count 1.
    save["Interstitial"]["PlacementForItems"][placement] = {{{"id", "boost"}, {"count", 3}}, {{"id", "skin"}, {"count", 1}}};
  }
  return save;
}

void BM_PackTypicalSave(benchmark::State& state) {
  const saves::SavePacker packer(kSecrets);
  const auto save = TypicalSave();
  for (auto _ : state) benchmark::DoNotOptimize(packer.Pack(save));
}
BENCHMARK(BM_PackTypicalSave)->Unit(benchmark::kMicrosecond);

void BM_DeriveSaveKey(benchmark::State& state) {
  for (auto _ : state) {
    const saves::SavePacker packer(kSecrets);
    // Taking the packer's address keeps the otherwise unused construction from being optimised
    // away.
    benchmark::DoNotOptimize(&packer);
  }
}
BENCHMARK(BM_DeriveSaveKey)->Unit(benchmark::kMicrosecond);

}  // namespace
