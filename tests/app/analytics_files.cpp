/*
 * Prepares and reads what the whole-game tests compare: settings are pointed at a collector before
 * a run, and afterwards queued lines and received uploads become JSON records that can be matched
 * by id.
 */
#include "tests/app/analytics_files.h"

#include <fstream>

namespace vorpelquist::testing {

std::filesystem::path QueueFile(const std::filesystem::path& data, const std::string& client) {
  return data / "analytics" / (client + "_events.jsonl");
}

std::vector<nlohmann::json> ReadRecords(const std::filesystem::path& file, int* cut) {
  std::vector<nlohmann::json> records;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    // With exceptions off, a broken line gives a discarded value, which is not an object and so is
    // counted below, as is valid JSON such as a bare number.
    auto record = nlohmann::json::parse(line, nullptr, false);
    if (record.is_object())
      records.push_back(std::move(record));
    else if (cut != nullptr && !line.empty())
      ++*cut;
  }
  return records;
}

void CopyResourcesWithCollector(const std::filesystem::path& into, const std::string& url) {
  std::filesystem::copy(std::filesystem::path(VQ_SOURCE_ROOT) / "resources", into,
                        std::filesystem::copy_options::recursive);
  for (const char* name : {"FirebaseClientSettings", "AppsFlyerClientSettings", "FacebookClientSettings"}) {
    const auto file = into / "Settings" / (std::string(name) + ".json");
    // The input stream is a temporary that closes with this statement, before the same file is
    // truncated for writing.
    auto settings = nlohmann::json::parse(std::ifstream(file));
    settings["collectorUrl"] = url;
    std::ofstream(file, std::ios::trunc) << settings.dump(2);
  }
}

std::map<std::string, Received> ReceivedRecords(const testing_support::LoopbackHttpServer& collector,
                                                std::size_t refused, int* repeats) {
  std::map<std::string, Received> received;
  const auto requests = collector.Requests();
  for (std::size_t i = refused; i < requests.size(); ++i) {
    const auto body = nlohmann::json::parse(requests[i].body);
    for (const auto& record : body.at("events")) {
      // The first copy is kept: ids a, b, a give two entries and add 1 to repeats.
      const bool added =
          received.try_emplace(record.at("id").get<std::string>(), Received{body.at("client"), record}).second;
      if (!added && repeats != nullptr) ++*repeats;
    }
  }
  return received;
}

}  // namespace vorpelquist::testing
