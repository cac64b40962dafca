#pragma once

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/loop/clock.h"
#include "engine/loop/main_thread_queue.h"
#include "engine/loop/thread_pool.h"
#include "sdk/analytics/event_channel.h"
#include "sdk/http/make_http_client.h"
#include "tests/support/task_wait.h"

namespace sdk {

// A data folder of the test's own, the game's clock, the main thread's queue (drained by the
// test's thread), a pool and the build's HTTP client.
class AnalyticsTest : public ::testing::Test {
 protected:
  AnalyticsTest() {
    static std::atomic<int> made{0};
    folder = std::filesystem::temp_directory_path() /
             ("vq_analytics_" + std::to_string(::getpid()) + "_" + std::to_string(made++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  ~AnalyticsTest() override { std::filesystem::remove_all(folder); }

  AnalyticsServices services() { return {*http, pool, mainThread, clock}; }

  // The pool's work and what it hands to the main thread, done.
  void Settle() {
    pool.WaitIdle();
    mainThread.Drain();
  }

  // Drains the main thread's queue until `done` holds and the pool and the queue are idle, at
  // most 30 s of wall time; whether it came to hold. Polls: the pool's work need post nothing.
  template <class Condition>
  bool Await(Condition done) {
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
      mainThread.Drain();
      if (done() && !pool.IsBusy() && !mainThread.HasWork()) return true;
      if (std::chrono::steady_clock::now() > giveUpAt) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // The lines of `file` read as JSON, a line that is not as null.
  static std::vector<nlohmann::json> ReadRecords(const std::filesystem::path& file) {
    std::vector<nlohmann::json> records;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
      records.push_back(nlohmann::json::parse(line, nullptr, false).is_discarded() ? nlohmann::json()
                                                                                 : nlohmann::json::parse(line));
    return records;
  }

  static void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  std::filesystem::path folder;
  engine::MainThreadQueue mainThread;
  engine::ManualClock clock;
  engine::ThreadPool pool{2};
  std::unique_ptr<HttpClient> http = MakeHttpClient(pool, mainThread);  // last: it goes first
};

}  // namespace sdk
