#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/loopback_http_server.h"

// What the game's analytics clients left on disk and what a collector took, for the tests that
// run the whole game.
namespace vorpelquist::testing {

inline const char* const kAnalyticsClients[] = {"firebase", "appsflyer", "facebook"};

// "<data>/analytics/<client>_events.jsonl".
std::filesystem::path QueueFile(const std::filesystem::path& data, const std::string& client);

// The lines of `file` that are JSON objects; `cut` (when given) counts the others, such as a line
// a kill cut short.
std::vector<nlohmann::json> ReadRecords(const std::filesystem::path& file, int* cut = nullptr);

// The shipped resources copied to `into`, every analytics client's collector set to `url`.
void CopyResourcesWithCollector(const std::filesystem::path& into, const std::string& url);

struct Received {
  std::string client;  // the upload's "client"
  nlohmann::json record;
};

// The records of the collector's requests after the first `refused` (which it answered with a
// failure), by id, each once; `repeats` (when given) counts the ids that came again.
std::map<std::string, Received> ReceivedRecords(const testing_support::LoopbackHttpServer& collector,
                                                std::size_t refused = 0, int* repeats = nullptr);

}  // namespace vorpelquist::testing
