#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "sdk/remote_config/remote_config_answer.h"
#include "sdk/remote_config/remote_config_values.h"

namespace sdk {

// One successful fetch as the cache file keeps it.
struct CachedFetch {
  std::string url;
  std::chrono::system_clock::time_point fetchedAtUtc;
  RemoteConfigValues values;
};

// The largest cache file read (bytes): room for the largest answer written out again, whose
// escapes and layout take at most about twice its bytes.
inline constexpr std::size_t kMaxCacheFileBytes = 2 * kMaxRemoteConfigBodyBytes + 64 * 1024;

// The fetch kept in `file`; nullopt when there is none. A file that cannot be read, is larger than
// kMaxCacheFileBytes or is damaged counts as none and is logged as one warning naming it. Reads in
// linear time; throws JsonReadAbandoned once `abandon` is set.
std::optional<CachedFetch> ReadFetchCache(const std::filesystem::path& file, const std::atomic<bool>& abandon);

// Keeps `fetch` in `file`, atomically, in linear time. Throws std::filesystem::filesystem_error on failure.
void WriteFetchCache(const std::filesystem::path& file, const CachedFetch& fetch);

}  // namespace sdk
