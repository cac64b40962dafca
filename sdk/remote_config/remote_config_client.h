#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/task.h"
#include "sdk/http/http_client.h"
#include "sdk/remote_config/indexed_texts.h"
#include "sdk/remote_config/remote_config_values.h"

namespace engine {
class Clock;
class ThreadPool;
}  // namespace engine

namespace sdk {

// A failed fetch; `code` says why (see RemoteConfigErrorCode).
class RemoteConfigError : public std::runtime_error {
 public:
  RemoteConfigError(int code, const std::string& message) : std::runtime_error(message), errorCode(code) {}
  int code() const { return errorCode; }

 private:
  int errorCode;
};

enum RemoteConfigErrorCode : int {
  kNoUrlConfigured = 1,
  kNetworkFailure = 2,   // could not connect, or the network time-out ran out
  kHttpStatus = 3,       // the server answered with a status other than 200
  kMalformedAnswer = 4,  // the body is not a JSON object of texts
};

// The smallest honest client of the remote configuration service: fetches a JSON object of
// key -> text from an HTTP(S) URL, keeps the last fetched values and their time in a cache file,
// and answers from that cache without network within the cache expiration. Fetched values become
// readable once activated. Every member is thread-safe; the client must outlive its fetches. Nothing
// blocks a thread on the network: the cache and the answer are read on the pool, and the GET goes
// through the HTTP client, whose answer comes on the main thread.
class RemoteConfigClient {
 public:
  struct Options {
    std::string url;                    // empty: every fetch fails at once
    std::filesystem::path cacheFile;    // where the last fetched values and their time are kept
    double networkTimeoutSeconds = 15;  // longer than the game's own wait
  };

  // `clock` dates the fetches (UTC) for the cache; `http` and `pool` must outlive the client's
  // fetches. Throws std::invalid_argument when the network time-out is not a positive number of
  // seconds.
  RemoteConfigClient(Options options, HttpClient& http, engine::ThreadPool& pool, const engine::Clock& clock);

  // Completes on a worker thread; fails with RemoteConfigError. When the HTTP client goes while
  // the GET is under way, the fetch is destroyed unfinished. Values in the cache file fetched
  // from the same URL less than `cacheExpiration` ago are taken without network.
  engine::Task<void> FetchAsync(std::chrono::seconds cacheExpiration);
  // Makes the last fetched values the active ones; false when nothing new was fetched.
  bool ActivateFetched();
  std::vector<std::string> GetKeysByPrefix(std::string_view prefix) const;  // active keys, in the answer's order
  std::string GetValue(std::string_view key) const;                          // UTF-8; "" when absent
  // Makes a fetch under way (its transfer, the reading of its answer or of the cache), and any
  // later one, fail soon with kNetworkFailure, so the pool can stop at quit without waiting out
  // the network time-out or a large answer.
  void AbandonFetches() { *abandoned = true; }

 private:
  // On a worker: the cached values when they are fresh.
  std::optional<RemoteConfigValues> FreshCachedValues(std::chrono::seconds cacheExpiration);
  // On a worker: the values of the service's answer, then cached.
  RemoteConfigValues ValuesOf(const HttpResult& answer);
  RemoteConfigError Abandoned() const;

  const Options options;
  HttpClient& http;
  engine::ThreadPool& pool;
  const engine::Clock& clock;

  std::mutex cacheMutex;  // one fetch at a time reads or writes the cache file
  mutable std::mutex valuesMutex;
  std::optional<RemoteConfigValues> fetched;  // fetched and not yet activated
  IndexedTexts active;
  mutable std::size_t nextInOrder = 0;  // where GetValue looks first: readers sweep the keys in order
  // Shared with the GET under way, which it ends.
  const std::shared_ptr<std::atomic<bool>> abandoned = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace sdk
