/*
 * Brings values from the cache or the service to readers in two stages: a fetch leaves them in
 * `fetched`, and activation turns them into `active`, which the getters read. A fetch moves to the
 * pool for the cache, meets its answer on the main thread and returns to the pool to parse and
 * store it. One mutex guards the cache file, the other `fetched`, `active` and `nextInOrder`, and
 * they are not held together. The abandon flag is never reset.
 */
#include "sdk/remote_config/remote_config_client.h"

#include <stdexcept>
#include <utility>

#include <fmt/core.h>

#include "engine/log/log.h"
#include "engine/loop/awaiters.h"
#include "engine/loop/clock.h"
#include "sdk/http/http_get_task.h"
#include "sdk/remote_config/remote_config_answer.h"
#include "sdk/remote_config/remote_config_cache.h"
#include "sdk/remote_config/remote_config_json.h"

namespace sdk {
namespace {

// A cache dated in the future (the device's clock was set back) is not fresh.
bool IsFresh(const CachedFetch& cached, const std::string& url, std::chrono::system_clock::time_point nowUtc,
             std::chrono::seconds cacheExpiration) {
  // With an expiration of 3600 seconds, an age of 3599 is fresh and one of 3600 is not; an
  // expiration of zero makes every cache stale.
  const auto age = nowUtc - cached.fetchedAtUtc;
  return cached.url == url && age >= std::chrono::seconds::zero() && age < cacheExpiration;
}

}  // namespace

RemoteConfigClient::RemoteConfigClient(Options options, HttpClient& http, engine::ThreadPool& pool,
                                       const engine::Clock& clock)
    : options(std::move(options)), http(http), pool(pool), clock(clock) {
  // The negated comparison refuses NaN as well as zero and negatives. `this->` is needed because
  // the parameter of the same name has been moved from.
  if (!(this->options.networkTimeoutSeconds > 0))
    throw std::invalid_argument("The remote configuration's network time-out must be a positive number of seconds");
}

engine::Task<void> RemoteConfigClient::FetchAsync(std::chrono::seconds cacheExpiration) {
  // This comes before the cache is read, so cached values are not served without a URL either.
  if (options.url.empty())
    throw RemoteConfigError(kNoUrlConfigured, "No URL is configured for the remote configuration service");
  co_await engine::ResumeOnPool(pool);
  std::optional<RemoteConfigValues> values = FreshCachedValues(cacheExpiration);
  if (!values) {
    // Named, not a temporary in the co_await: g++ 12 destroys such temporaries twice.
    HttpRequest request{.url = options.url, .timeoutSeconds = options.networkTimeoutSeconds,
                        .maxBodyBytes = kMaxRemoteConfigBodyBytes, .abandon = abandoned};
    engine::Task<HttpResult> get = GetAsync(http, std::move(request));
    const HttpResult answer = co_await std::move(get);
    co_await engine::ResumeOnPool(pool);  // the answer came on the main thread; it is read off it
    values = ValuesOf(answer);
  }
  // Locked only after the last co_await: a mutex held across a suspension could be released on
  // another thread.
  const std::lock_guard lock(valuesMutex);
  // Values fetched earlier but not yet activated are replaced, while a fetch that fails never gets
  // here and leaves them as they were.
  fetched = std::move(*values);
}

std::optional<RemoteConfigValues> RemoteConfigClient::FreshCachedValues(std::chrono::seconds cacheExpiration) {
  const std::lock_guard lock(cacheMutex);
  std::optional<CachedFetch> cached;
  try {
    cached = ReadFetchCache(options.cacheFile, *abandoned);
  } catch (const JsonReadAbandoned&) {
    throw Abandoned();
  }
  if (cached && IsFresh(*cached, options.url, clock.UtcNow(), cacheExpiration)) return std::move(cached->values);
  return std::nullopt;
}

RemoteConfigValues RemoteConfigClient::ValuesOf(const HttpResult& answer) {
  if (!answer.ok)
    throw RemoteConfigError(kNetworkFailure, fmt::format("Cannot fetch the remote configuration from {}: {}",
                                                         options.url, answer.error));
  // Braces evaluate from left to right, so the fetch is dated before its body is parsed.
  CachedFetch fetch{options.url, clock.UtcNow(), ReadServiceAnswer(answer, options.url, *abandoned)};
  // The reader looks at the flag only every few thousand tokens, so a short answer can pass it
  // unchecked; this test stops it before the cache is written.
  if (*abandoned) throw Abandoned();
  try {
    const std::lock_guard lock(cacheMutex);
    WriteFetchCache(options.cacheFile, fetch);
  } catch (const std::filesystem::filesystem_error& error) {
    // The values are good; only the next start will fetch again.
    engine::Log::Warning("Cannot keep the remote configuration in {0}: {1}", options.cacheFile.string(),
                         error.what());
  }
  return std::move(fetch.values);
}

RemoteConfigError RemoteConfigClient::Abandoned() const {
  return RemoteConfigError(kNetworkFailure, fmt::format("The remote configuration fetch from {} was abandoned", options.url));
}

bool RemoteConfigClient::ActivateFetched() {
  const std::lock_guard lock(valuesMutex);
  // A fetched but empty set still counts: it is activated and clears the active values.
  if (!fetched) return false;
  active = IndexedTexts(std::move(*fetched));
  // A moved-from optional still holds a value, so without the reset the next call would activate
  // the emptied list and return true.
  fetched.reset();
  // The position belonged to the old list.
  nextInOrder = 0;
  return true;
}

std::vector<std::string> RemoteConfigClient::GetKeysByPrefix(std::string_view prefix) const {
  const std::lock_guard lock(valuesMutex);
  std::vector<std::string> keys;
  for (const auto& [key, value] : active.Entries())
    if (key.starts_with(prefix)) keys.push_back(key);
  return keys;
}

std::string RemoteConfigClient::GetValue(std::string_view key) const {
  const std::lock_guard lock(valuesMutex);
  const RemoteConfigValues& entries = active.Entries();
  // The next key of the list, as a reader walking the keys asks, is found without the index.
  if (nextInOrder < entries.size() && entries[nextInOrder].first == key) return entries[nextInOrder++].second;
  // An absent key leaves `nextInOrder` alone, so a stray lookup does not disturb a sweep in
  // progress.
  const std::size_t* place = active.PlaceOf(key);
  if (!place) return {};
  // With keys a, b, c, asking for b sets this to 2, so a following request for c matches at once
  // and moves it to 3, where the bounds test sends the next lookup to the index.
  nextInOrder = *place + 1;
  return entries[*place].second;
}

}  // namespace sdk
