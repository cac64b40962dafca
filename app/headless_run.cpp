/*
 * Runs the game from boot to exit status without a window, and turns a standard exception on the
 * way into a line on stderr and status 1.
 */
#include "app/headless_run.h"

#include <memory>

#include <fmt/core.h>

#include "app/game_session.h"
#include "app/run_sink.h"
#include "engine/log/log.h"
#include "engine/log/sinks.h"
#include "engine/platform/platform.h"

namespace vorpelquist {
namespace {

// A failure to make the data folder throws, and RunHeadless reports it.
int Run(const RunOptions& options) {
  // Declared first, so it is destroyed last, after the session.
  const RunSink console(std::make_shared<engine::ConsoleSink>());
  engine::Platform platform(options.dataDir);
  const auto folderLock = LockDataFolder(platform);
  if (!folderLock) return 1;
  // Built after the lock because its constructor already opens files in the folder, and destroyed
  // before the lock is released.
  GameSession game(options, platform);
  engine::Log::Info("Vorpelquist {0} headless, data in {1}", engine::Platform::Version(),
                    platform.PersistentDataPath().string());
  const int frames = game.RunLoop();
  return game.Shutdown(frames);
}

}  // namespace

int RunHeadless(const RunOptions& options) {
  try {
    return Run(options);
  } catch (const std::exception& error) {
    fmt::print(stderr, "vorpelquist: {}\n", error.what());
    return 1;
  }
}

}  // namespace vorpelquist
