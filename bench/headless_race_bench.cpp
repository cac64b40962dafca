// A whole autoplayed race, headless and in-process, as `vorpelquist --headless --autoplay
// --levels 1` runs it: the boot, the first shipped level raced by the autopilot, the quit.
// Goal: at least 500 simulated seconds per wall second ("sim_seconds_per_wall_second", from the
// race report's simulated and wall seconds).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/headless_run.h"

namespace {

// The game's console (its log and summary lines, a thousand a run) goes to /dev/null while it
// runs, so the benchmark's table stays readable.
class QuietConsole {
 public:
  QuietConsole() {
    std::fflush(stdout);
    std::fflush(stderr);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null < 0) return;
    savedOut = ::dup(STDOUT_FILENO);
    savedErr = ::dup(STDERR_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::close(null);
  }
  ~QuietConsole() {
    std::fflush(stdout);
    std::fflush(stderr);
    Restore(savedOut, STDOUT_FILENO);
    Restore(savedErr, STDERR_FILENO);
  }
  QuietConsole(const QuietConsole&) = delete;
  QuietConsole& operator=(const QuietConsole&) = delete;

 private:
  static void Restore(int saved, int target) {
    if (saved < 0) return;
    ::dup2(saved, target);
    ::close(saved);
  }
  int savedOut = -1, savedErr = -1;
};

int RunQuietly(const vorpelquist::RunOptions& options) {
  QuietConsole quiet;
  return vorpelquist::RunHeadless(options);
}

void BM_HeadlessRace(benchmark::State& state) {
  const auto data = std::filesystem::temp_directory_path() / ("vq_bench_headless_" + std::to_string(::getpid()));
  double simSeconds = 0, wallSeconds = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(data);  // every run starts fresh, at the first level
    vorpelquist::RunOptions options;
    options.dataDir = data;
    options.resourcesDir = std::filesystem::path(VQ_SOURCE_ROOT) / "resources";
    options.buildType = core::BuildType::Release;
    options.autoplay = true;
    options.levels = 1;
    options.report = data / "report.jsonl";
    if (RunQuietly(options) != 0) {
      state.SkipWithError("the headless race failed");
      break;
    }
    std::ifstream in(data / "report.jsonl");
    std::string line;
    std::getline(in, line);
    const auto race = nlohmann::json::parse(line, nullptr, false);
    if (race.is_discarded() || !race.contains("simSeconds") || !race.contains("wallSeconds")) {
      state.SkipWithError("the race report has no simSeconds and wallSeconds");
      break;
    }
    simSeconds += race["simSeconds"].get<double>();
    wallSeconds += race["wallSeconds"].get<double>();
    state.SetIterationTime(race["wallSeconds"].get<double>());
  }
  std::filesystem::remove_all(data);
  state.counters["sim_seconds"] = state.iterations() > 0 ? simSeconds / static_cast<double>(state.iterations()) : 0;
  state.counters["sim_seconds_per_wall_second"] = wallSeconds > 0 ? simSeconds / wallSeconds : 0;
  state.SetLabel("goal: >= 500 sim s per wall s");
}

}  // namespace

BENCHMARK(BM_HeadlessRace)->UseManualTime()->Unit(benchmark::kMillisecond);
