#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace vorpelquist {

// What one race came to, as the autopilot's report and console tell it.
struct RaceRecord {
  int level = 0;            // the level's number, 1 for the first
  std::string levelId;
  std::string area;
  bool won = false;
  double raceSeconds = 0;   // game time from the ride start to the race's end
  std::optional<int> place; // the player's place among the riders that finished; none on a loss
  int botsFinished = 0;
  int botsFell = 0;
  int botsRiding = 0;       // still on the road when the race ended
  double simSeconds = 0;    // simulated seconds of the whole run so far
  double wallSeconds = 0;   // wall seconds of the whole run so far
  std::int64_t rssBytes = 0;  // resident memory at the race's end
  int attempt = 0;          // races started in this run, this one included
  // The class names of the windows opened since the previous race's line, in order (the first
  // line: since the start).
  std::vector<std::string> windows;
  // How the level-end interstitial that followed the race ended (an AdWatchResult's name); none
  // when no interstitial was shown.
  std::optional<std::string> interstitial;
};

// The report's line: one JSON object with exactly the report's members.
std::string ReportLine(const RaceRecord& race);
// The console's line: level, id, result, time and attempt.
std::string ConsoleLine(const RaceRecord& race);

// The report file, one line per race written as soon as the race is told in full, so a run cut
// short keeps the races it finished. Opening truncates an existing file.
class RaceReport {
 public:
  // Throws std::runtime_error naming the file when it cannot be opened.
  explicit RaceReport(const std::filesystem::path& file);

  void Add(const RaceRecord& race);

 private:
  std::filesystem::path path;
  std::ofstream out;
};

// Resident memory of this process now; 0 where the system does not tell.
std::int64_t ResidentBytes();

}  // namespace vorpelquist
