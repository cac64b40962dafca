#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace vorpelquist {

struct RunOptions {
  int frames = -1;         // stop after this many frames; negative: until interrupted
  bool realtime = false;   // pace frames to the wall clock instead of simulating as fast as possible
  std::optional<std::filesystem::path> dataDir;
  std::uint64_t seed = 0;
};

// Runs the game without a window; returns the process exit status.
int RunHeadless(const RunOptions& options);

}  // namespace vorpelquist
