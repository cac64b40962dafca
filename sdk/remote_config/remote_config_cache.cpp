/*
 * Keeps one fetch as a JSON file and reads it back. A read checks the size, loads the whole text
 * and parses it; ordinary failures on that path become a warning and an empty result, so a damaged
 * file costs no more than a new fetch, while abandonment passes through to the caller. Nothing
 * here locks: RemoteConfigClient holds its cache mutex around both the read and the write.
 */
#include "sdk/remote_config/remote_config_cache.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/read_file.h"
#include "sdk/remote_config/remote_config_json.h"

// The file: {"url": "...", "fetchedAtUtcMilliseconds": <since 1970-01-01>, "values": {...}}.
namespace sdk {
namespace {

using Milliseconds = std::chrono::milliseconds;

// The reference points into `document.scalars`, so it holds only while the document lives and that
// vector is unchanged. Scalars are not deduplicated: of two members with one name, the first is
// found.
const nlohmann::json& Member(const TextsDocument& document, std::string_view name) {
  const auto found = std::find_if(document.scalars.begin(), document.scalars.end(),
                                  [&](const auto& scalar) { return scalar.first == name; });
  if (found == document.scalars.end()) throw std::invalid_argument(fmt::format("\"{}\" is missing", name));
  return found->second;
}

// The time a fetch was made, kept in whole milliseconds since 1970 in the clock's range.
std::chrono::system_clock::time_point FetchTimeFromJson(const nlohmann::json& json) {
  const auto latest = std::chrono::duration_cast<Milliseconds>(std::chrono::system_clock::duration::max());
  // Anything but an integer becomes -1 and falls to the range test below, as does an unsigned
  // number too large for int64, which wraps to a negative one.
  const std::int64_t milliseconds = json.is_number_integer() ? json.get<std::int64_t>() : -1;
  // The upper bound keeps the conversion below from overflowing when the clock counts in ticks
  // finer than milliseconds.
  if (milliseconds < 0 || milliseconds > latest.count())
    throw std::invalid_argument("\"fetchedAtUtcMilliseconds\" is not a time in whole milliseconds since 1970");
  return std::chrono::system_clock::time_point(Milliseconds(milliseconds));
}

// Throws std::invalid_argument saying why when `text` is not a cache file.
CachedFetch ParseCache(const std::string& text, const std::atomic<bool>& abandon) {
  TextsDocument document = ReadTextsDocument(text, "values", abandon);
  const nlohmann::json& url = Member(document, "url");
  if (!url.is_string()) throw std::invalid_argument("\"url\" is not a text");
  // The flag tells a missing member from an empty object, which is a valid set of no values.
  if (!document.valuesFound) throw std::invalid_argument("\"values\" is missing");
  return {url.get<std::string>(), FetchTimeFromJson(Member(document, "fetchedAtUtcMilliseconds")),
          std::move(document.values)};
}

std::optional<std::string> ReadCacheText(const std::filesystem::path& file) {
  std::error_code error;
  // The size is tested before the text is loaded, so an oversized file takes no memory. An error
  // here, such as a missing file, is left for the read itself to settle.
  const auto bytes = std::filesystem::file_size(file, error);
  if (!error && bytes > kMaxCacheFileBytes)
    throw std::invalid_argument(fmt::format("it has {} bytes, more than the {} a cache may have", bytes, kMaxCacheFileBytes));
  return engine::ReadFileIfPresent(file);
}

}  // namespace

std::optional<CachedFetch> ReadFetchCache(const std::filesystem::path& file, const std::atomic<bool>& abandon) {
  try {
    const std::optional<std::string> text = ReadCacheText(file);
    if (!text) return std::nullopt;
    return ParseCache(*text, abandon);
  } catch (const JsonReadAbandoned&) {
    // JsonReadAbandoned is a std::exception too, so it must be caught first, or quitting would be
    // logged as a damaged cache.
    throw;
  } catch (const std::exception& error) {
    engine::Log::Warning("The remote configuration cache {0} is unusable and is ignored: {1}", file.string(),
                         error.what());
    return std::nullopt;
  }
}

void WriteFetchCache(const std::filesystem::path& file, const CachedFetch& fetch) {
  std::string text = "{\n  \"url\": " + nlohmann::json(fetch.url).dump();
  // The cast drops the part below a millisecond, so a time after 1970 reads back slightly earlier
  // and does not seem to lie in the future.
  text += fmt::format(",\n  \"fetchedAtUtcMilliseconds\": {},\n  \"values\": ",
                      std::chrono::duration_cast<Milliseconds>(fetch.fetchedAtUtc.time_since_epoch()).count());
  AppendValuesJson(text, fetch.values, 2);
  text += "\n}";
  engine::WriteFileAtomically(file, text);
}

}  // namespace sdk
