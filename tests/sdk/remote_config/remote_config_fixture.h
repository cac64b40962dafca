#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/capture.h"
#include "engine/loop/clock.h"
#include "engine/loop/main_thread_queue.h"
#include "engine/loop/thread_pool.h"
#include "sdk/http/make_http_client.h"
#include "sdk/remote_config/remote_config_client.h"
#include "tests/engine/platform/temp_folder.h"
#include "tests/support/loopback_http_server.h"
#include "tests/support/task_wait.h"

namespace sdk {

// Shows a failed fetch in test output.
inline void PrintTo(const RemoteConfigError& error, std::ostream* out) {
  *out << "RemoteConfigError " << error.code() << ": " << error.what();
}

inline constexpr std::chrono::seconds kOneHour = std::chrono::hours(1);  // the game's cache expiration

// A client's surroundings: a worker pool, the main thread's queue (which the test's thread drains
// while it waits) and the HTTP client answering through it, a manual clock dating the cache in
// UTC, a cache file in a fresh folder, and the captured log.
class RemoteConfigTest : public ::testing::Test {
 protected:
  // A client over the fixture's cache file; several may share it, as successive runs of the game do.
  RemoteConfigClient Client(std::string url, double networkTimeoutSeconds = 10) {
    return RemoteConfigClient({std::move(url), cacheFile, networkTimeoutSeconds}, *http, pool, clock);
  }

  // Runs one fetch to its end (bounded in wall time): nothing when it succeeded, else its failure.
  std::optional<RemoteConfigError> Fetch(RemoteConfigClient& client) {
    engine::Task<void> task = client.FetchAsync(kOneHour);
    if (!testing_support::WaitUntilFinished(task, mainThread)) throw std::runtime_error("the fetch did not finish");
    try {
      task.Result();
      return std::nullopt;
    } catch (const RemoteConfigError& error) {
      return error;
    }
  }

  // The active values, in the client's order.
  static RemoteConfigValues Active(const RemoteConfigClient& client) {
    RemoteConfigValues values;
    for (auto& key : client.GetKeysByPrefix("")) values.emplace_back(key, client.GetValue(key));
    return values;
  }

  engine::testing::TempFolder temp;
  const std::filesystem::path cacheFile = temp / "remote_config.json";
  engine::ManualClock clock;
  engine::ScopedLogCapture log;
  engine::MainThreadQueue mainThread;
  engine::ThreadPool pool{2};  // ends after the HTTP client, running what is still queued
  std::unique_ptr<HttpClient> http = MakeHttpClient(pool, mainThread);  // last: it abandons what is under way
};

}  // namespace sdk
