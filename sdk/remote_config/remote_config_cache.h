#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "sdk/remote_config/remote_config_values.h"

namespace sdk {

// One successful fetch as the cache file keeps it.
struct CachedFetch {
  std::string url;
  std::chrono::system_clock::time_point fetchedAtUtc;
  RemoteConfigValues values;
};

// The fetch kept in `file`; nullopt when there is none. A file that cannot be read or is damaged
// counts as none and is logged as one warning naming it.
std::optional<CachedFetch> ReadFetchCache(const std::filesystem::path& file);

// Keeps `fetch` in `file`, atomically. Throws std::filesystem::filesystem_error on failure.
void WriteFetchCache(const std::filesystem::path& file, const CachedFetch& fetch);

}  // namespace sdk
