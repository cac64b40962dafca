#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Resources;
}

namespace sdk {

// How often one placement may show an ad (interstitial or rewarded) in a session.
struct PlacementCapping {
  std::uint64_t maxPerSession = 0;  // 0: never
};

// The settings record of the simulated mediation network (Settings/AdMediationSettings.json).
struct AdMediationSettings {
  static constexpr double kMaxSeconds = 600;      // latencies and ad lengths beyond this are typos
  static constexpr std::size_t kMaxPlacements = 256;
  static constexpr std::size_t kMaxPlacementName = 128;

  std::string appKey;               // the key this application is registered with; required in the record
  double fillRate = 1;              // 0..1: the share of loads, interstitial and rewarded, that get an ad
  double loadLatencySeconds = 2;    // 0..kMaxSeconds, on the game's clock
  double adSeconds = 5;             // > 0 .. kMaxSeconds: an ad ends by itself after this
  double closeButtonSeconds = 3;    // 0..adSeconds: when the close button appears
  std::uint64_t seed = 1;           // of the fill draws, so runs repeat
  std::map<std::string, PlacementCapping> placements;  // placements not named here are never capped
};

// Every key is checked: a missing "appKey", a wrong type, a value out of range (NaN and
// infinities included) or a key the record does not know throws nlohmann's other_error naming
// the field, so the record loader names the file as well.
void from_json(const nlohmann::json& json, AdMediationSettings& settings);

// The game's record. Missing: the defaults, with no application key. Unusable: the error is
// logged and the same defaults are used. Either way the client's Init then refuses every key,
// so the game runs on without ads instead of failing to start.
AdMediationSettings LoadAdMediationSettings(const engine::Resources& resources);

// Whether `key` is 8 hexadecimal characters.
bool IsWellFormedAppKey(const std::string& key);

}  // namespace sdk
