/*
 * Formats race records for the report file and the console, and reads the process's memory from
 * Linux's /proc. RaceReport opens its file once and checks the stream after each flushed line, so
 * a failed write reaches the caller of Add as an exception.
 */
#include "app/race_report.h"

#include <unistd.h>

#include <cmath>
#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace vorpelquist {
namespace {

// Seconds to the millisecond, so a line reads as the figure it is.
double Rounded(double seconds) { return std::round(seconds * 1000) / 1000; }

}  // namespace

std::string ReportLine(const RaceRecord& race) {
  // ordered_json keeps the members in the order set here, where plain json would sort them by key.
  // A missing place or interstitial is written as null, so the members are the same on every line.
  nlohmann::ordered_json line;
  line["level"] = race.level;
  line["levelId"] = race.levelId;
  line["area"] = race.area;
  line["result"] = race.won ? "win" : "loss";
  line["raceSeconds"] = Rounded(race.raceSeconds);
  line["place"] = race.place ? nlohmann::ordered_json(*race.place) : nlohmann::ordered_json(nullptr);
  line["botsFinished"] = race.botsFinished;
  line["botsFell"] = race.botsFell;
  line["botsRiding"] = race.botsRiding;
  line["simSeconds"] = Rounded(race.simSeconds);
  line["wallSeconds"] = Rounded(race.wallSeconds);
  line["rssBytes"] = race.rssBytes;
  line["windows"] = race.windows;
  line["interstitial"] = race.interstitial ? nlohmann::ordered_json(*race.interstitial) : nlohmann::ordered_json(nullptr);
  return line.dump();
}

std::string ConsoleLine(const RaceRecord& race) {
  return fmt::format("race: level {} ({}), {} in {:.2f} s, attempt {}", race.level, race.levelId,
                     race.won ? "won" : "lost", race.raceSeconds, race.attempt);
}

RaceReport::RaceReport(const std::filesystem::path& file) : path(file), out(file, std::ios::trunc) {
  if (!out) throw std::runtime_error(fmt::format("cannot write the race report \"{}\"", file.string()));
}

void RaceReport::Add(const RaceRecord& race) {
  out << ReportLine(race) << '\n';
  out.flush();
  if (!out) throw std::runtime_error(fmt::format("cannot write the race report \"{}\"", path.string()));
}

std::int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t sizePages = 0;
  std::int64_t residentPages = 0;
  // The first two fields are the total and resident sizes in pages: 1000 resident pages of 4096
  // bytes give 4096000. If the file cannot be read, the result is 0.
  if (!(statm >> sizePages >> residentPages)) return 0;
  return residentPages * static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
}

}  // namespace vorpelquist
