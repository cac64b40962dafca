#include "sdk/remote_config/remote_config_cache.h"

#include <cstdint>
#include <stdexcept>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/read_file.h"
#include "engine/resources/json_position.h"
#include "sdk/remote_config/remote_config_json.h"

// The file: {"url": "...", "fetchedAtUtcMilliseconds": <since 1970-01-01>, "values": {...}}.
namespace sdk {
namespace {

using Milliseconds = std::chrono::milliseconds;

// The time a fetch was made, kept in whole milliseconds since 1970 in the clock's range.
std::chrono::system_clock::time_point FetchTimeFromJson(const nlohmann::ordered_json& json) {
  const auto latest = std::chrono::duration_cast<Milliseconds>(std::chrono::system_clock::duration::max());
  const std::int64_t milliseconds = json.is_number_integer() ? json.get<std::int64_t>() : -1;
  if (milliseconds < 0 || milliseconds > latest.count())
    throw std::invalid_argument("\"fetchedAtUtcMilliseconds\" is not a time in whole milliseconds since 1970");
  return std::chrono::system_clock::time_point(Milliseconds(milliseconds));
}

CachedFetch FetchFromJson(const nlohmann::ordered_json& json) {
  return {json.at("url").get<std::string>(), FetchTimeFromJson(json.at("fetchedAtUtcMilliseconds")),
          ValuesFromJson(json.at("values"))};
}

// Throws std::invalid_argument saying why when `text` is not a cache file.
CachedFetch ParseCache(const std::string& text) {
  try {
    return FetchFromJson(nlohmann::ordered_json::parse(text));
  } catch (const nlohmann::ordered_json::parse_error& error) {
    throw std::invalid_argument(engine::DescribeJsonParseError(text, error.byte, error.what()));
  } catch (const nlohmann::ordered_json::exception& error) {
    throw std::invalid_argument(error.what());
  }
}

}  // namespace

std::optional<CachedFetch> ReadFetchCache(const std::filesystem::path& file) {
  try {
    const std::optional<std::string> text = engine::ReadFileIfPresent(file);
    if (!text) return std::nullopt;
    return ParseCache(*text);
  } catch (const std::exception& error) {
    engine::Log::Warning("The remote configuration cache {0} is unusable and is ignored: {1}", file.string(),
                         error.what());
    return std::nullopt;
  }
}

void WriteFetchCache(const std::filesystem::path& file, const CachedFetch& fetch) {
  nlohmann::ordered_json json;
  json["url"] = fetch.url;
  json["fetchedAtUtcMilliseconds"] =
      std::chrono::duration_cast<Milliseconds>(fetch.fetchedAtUtc.time_since_epoch()).count();
  json["values"] = ValuesToJson(fetch.values);
  engine::WriteFileAtomically(file, json.dump(2));
}

}  // namespace sdk
