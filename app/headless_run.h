#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "core/modules/build_type.h"

namespace vorpelquist {

// How the autopilot plays: steering the player's rider, or never touching the screen.
enum class AutoplayMode { Steer, Idle };

struct RunOptions {
  int frames = -1;        // stop after this many frames; negative: no limit
  bool realtime = false;  // pace frames to the wall clock instead of simulating as fast as possible
  std::optional<std::string> exitOn;  // stop with status 0 right after this signal's first dispatch
  std::optional<std::filesystem::path> dataDir;
  std::filesystem::path resourcesDir;
  std::optional<std::string> remoteConfigUrl;  // overrides the remote configuration settings' URL
  // How long the start waits for the remote configuration, in wall seconds. Tests shorten it; the
  // game never sets it and waits 5 s.
  std::optional<double> remoteConfigWaitSeconds;
  bool dumpSaves = false;  // the loaded and written saves as JSON text in the data folder
  bool debugPanel = false;  // the debug panel open once the game scene has loaded (debug builds)
  core::BuildType buildType = core::BuildType::Debug;
  std::uint64_t seed = 0;
  bool autoplay = false;  // an autopilot starts the races and, in Steer mode, steers
  AutoplayMode autoplayMode = AutoplayMode::Steer;
  int levels = -1;  // stop after this many races; negative: no limit
  std::optional<std::filesystem::path> report;  // one JSON line per race
};

// Boots the game without a window (Splash → Loader → modules → start sequence → Game) and runs
// it; returns the process exit status.
int RunHeadless(const RunOptions& options);

}  // namespace vorpelquist
