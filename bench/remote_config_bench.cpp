// The remote configuration's large-answer path, from the service's body to the fetcher's table:
// parsing the answer, writing and reading the cache file, and filling the remote fetcher's table
// through the client. Goal: linear in the key count (time per key within 2x from 1,000 to
// 100,000 keys), so a large answer keeps to the start-up's 5 s wait.
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <fmt/core.h>

#include "configs/fetching/config_fetcher.h"
#include "configs/fetching/config_service.h"
#include "configs/fetching/remote_configs_service.h"
#include "engine/loop/clock.h"
#include "engine/loop/main_thread_queue.h"
#include "engine/loop/thread_pool.h"
#include "sdk/http/make_http_client.h"
#include "sdk/remote_config/remote_config_answer.h"
#include "sdk/remote_config/remote_config_cache.h"
#include "sdk/remote_config/remote_config_client.h"

namespace {

const std::atomic<bool> kNeverAbandoned{false};

std::string AnswerBody(int keys) {
  std::string body = "{";
  for (int i = 0; i < keys; ++i) body += fmt::format("{}\"key_{:06}\": \"[{}]\"", i == 0 ? "" : ",", i, i);
  return body + "}";
}

sdk::CachedFetch Fetch(int keys) {
  return {"http://127.0.0.1/config", std::chrono::system_clock::now(),
          sdk::ReadServiceAnswer({true, 200, AnswerBody(keys)}, "http://127.0.0.1/config", kNeverAbandoned)};
}

std::filesystem::path CacheFile() { return std::filesystem::temp_directory_path() / "vq_bench_remote_config.json"; }

// Items per second: keys per second, so linear growth shows as a steady rate.
void CountKeys(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * state.range(0)); }

void ParseTheAnswer(benchmark::State& state) {
  const sdk::HttpResult answer{true, 200, AnswerBody(static_cast<int>(state.range(0)))};
  for (auto _ : state) benchmark::DoNotOptimize(sdk::ReadServiceAnswer(answer, "http://127.0.0.1/config", kNeverAbandoned));
  CountKeys(state);
}

void WriteTheCache(benchmark::State& state) {
  const sdk::CachedFetch fetch = Fetch(static_cast<int>(state.range(0)));
  for (auto _ : state) sdk::WriteFetchCache(CacheFile(), fetch);
  CountKeys(state);
}

void ReadTheCache(benchmark::State& state) {
  sdk::WriteFetchCache(CacheFile(), Fetch(static_cast<int>(state.range(0))));
  for (auto _ : state) benchmark::DoNotOptimize(sdk::ReadFetchCache(CacheFile(), kNeverAbandoned));
  CountKeys(state);
}

// The remote service as the fetcher sees it, with the client's values already in.
class FetchedWrapper : public configs::FirebaseRemoteConfigWrapper {
 public:
  using FirebaseRemoteConfigWrapper::FirebaseRemoteConfigWrapper;
  engine::Task<void> FetchAsync() override { co_return; }
};

void FillTheFetcherTable(benchmark::State& state) {
  sdk::WriteFetchCache(CacheFile(), Fetch(static_cast<int>(state.range(0))));
  engine::MainThreadQueue mainThread;
  engine::ThreadPool pool(1);
  const auto http = sdk::MakeHttpClient(pool, mainThread);  // unused: the cache is fresh
  engine::RealClock clock;
  sdk::RemoteConfigClient client({"http://127.0.0.1/config", CacheFile(), 10}, *http, pool, clock);
  engine::Task<void> fetch = client.FetchAsync(std::chrono::hours(1));
  while (!fetch.IsDone()) std::this_thread::yield();
  client.ActivateFetched();
  for (auto _ : state) {
    configs::ConfigFetcher fetcher(std::make_shared<FetchedWrapper>(client));
    fetcher.SetDefault({{"levels_order", "{}"}});
    fetcher.StartFetching();
    fetcher.Wait();
  }
  CountKeys(state);
}

// One remote value of many line breaks, as the fetcher reads it.
void ExpandTheLineBreaksOfAValue(benchmark::State& state) {
  std::string value;
  for (int i = 0; i < state.range(0); ++i) value += "line<NEWLINE>";
  for (auto _ : state) benchmark::DoNotOptimize(configs::ExpandNewlineTokens(value));
  CountKeys(state);  // line breaks per second
}

#define KEY_COUNTS ->Arg(1'000)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond)
BENCHMARK(ParseTheAnswer) KEY_COUNTS;
BENCHMARK(WriteTheCache) KEY_COUNTS;
BENCHMARK(ReadTheCache) KEY_COUNTS;
BENCHMARK(FillTheFetcherTable) KEY_COUNTS;
BENCHMARK(ExpandTheLineBreaksOfAValue) KEY_COUNTS;

}  // namespace
