#include "app/headless_run.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <optional>

#include <fmt/core.h>

#include "app/autopilot.h"
#include "app/exit_signals.h"
#include "app/module_list.h"
#include "app/race_driver.h"
#include "app/race_report.h"
#include "app/start_watch.h"
#include "configs/fetching/remote_config_wait.h"
#include "content/scenes.h"
#include "core/async/async_tools.h"
#include "engine/log/log.h"
#include "engine/input/touch_input.h"
#include "engine/log/sinks.h"
#include "engine/loop/clock.h"
#include "engine/loop/idle_wait.h"
#include "engine/loop/pending_work.h"
#include "engine/loop/thread_pool.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preferences.h"
#include "engine/resources/records.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/ui_system.h"
#include "flow/scenes.h"
#include "saves/model/serialization.h"
#include "saves/runtime/save_debug_dumps.h"
#include "sdk/haptics/haptics_client.h"
#include "sdk/remote_config/remote_config_client.h"
#include "sdk/remote_config/remote_config_settings.h"

namespace vorpelquist {
namespace {

constexpr int kPoolThreads = 2;

volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int) { interrupted = 1; }

// Prints a progress line about once a wall second, so a long run shows it is alive.
class Progress {
 public:
  void Frame(const engine::Time& time) {
    const auto now = std::chrono::steady_clock::now();
    if (now - lastPrint < std::chrono::seconds(1)) return;
    lastPrint = now;
    fmt::print("frame {}, {:.1f} simulated seconds\n", time.frameCount(), time.unscaledTime());
    std::fflush(stdout);
  }

 private:
  std::chrono::steady_clock::time_point lastPrint = std::chrono::steady_clock::now();
};

// A log sink for the length of a run, so runs inside one process (tests) do not pile them up.
class RunSink {
 public:
  explicit RunSink(std::shared_ptr<engine::LogSink> sink) : sink(std::move(sink)) { engine::Log::AddSink(this->sink); }
  ~RunSink() { engine::Log::RemoveSink(sink); }
  RunSink(const RunSink&) = delete;
  RunSink& operator=(const RunSink&) = delete;

 private:
  std::shared_ptr<engine::LogSink> sink;
};

std::unique_ptr<engine::Clock> MakeClock(bool realtime) {
  if (realtime) return std::make_unique<engine::RealClock>();
  return std::make_unique<engine::ManualClock>();
}

// The log file in the data folder; none when it cannot be opened, and the console still has
// everything.
std::optional<RunSink> OpenLogFile(const std::filesystem::path& dataPath) {
  try {
    return std::optional<RunSink>(std::in_place, std::make_shared<engine::FileSink>(dataPath / "vorpelquist.log"));
  } catch (const std::exception& error) {
    engine::Log::Warning("No log file: {0}", error.what());
    return std::nullopt;
  }
}

// The game's data files. The save versions they hold are read at once, before any save is.
engine::Resources LoadResources(const std::filesystem::path& resourcesDir) {
  engine::Resources resources(resourcesDir);
  saves::Serialization::Load(resources);
  return resources;
}

std::optional<RaceReport> OpenReport(const RunOptions& options) {
  if (!options.report) return std::nullopt;
  return std::optional<RaceReport>(std::in_place, *options.report);
}

sdk::RemoteConfigClient::Options RemoteConfigOptions(const engine::Resources& resources, const RunOptions& options,
                                                     const std::filesystem::path& dataPath) {
  auto settings = engine::LoadRecord<sdk::RemoteConfigSettings>(resources, "Settings/RemoteConfigSettings")
                      .value_or(sdk::RemoteConfigSettings{});
  if (options.remoteConfigUrl) settings.url = *options.remoteConfigUrl;
  return {settings.url, dataPath / "remote_config_cache.json", settings.networkTimeoutSeconds};
}

// The game booted headless on a locked data folder, in three stages: the constructor boots it,
// RunLoop runs its frames, Shutdown finishes its work and says how the run ended. Its listeners
// hold on to it, so it stays where it was made.
class HeadlessGame {
 public:
  // Makes the application and starts its scene flow at the Splash scene.
  HeadlessGame(const RunOptions& options, engine::Platform& platform);
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Frames until the game quits, the frame bound is reached or the exit signal comes; idle waits
  // sleep on the wall clock. Returns the frames run.
  int RunLoop();
  // Finishes the work still pending and stops the pool; returns the process exit status.
  int Shutdown(int frames);

 private:
  const RunOptions& options;
  engine::Platform& platform;
  const std::filesystem::path& dataPath;
  std::optional<RunSink> logFile;
  engine::Preferences preferences;
  engine::Resources resources;
  std::unique_ptr<engine::Clock> clock;
  engine::World world;
  engine::Loop& loop;
  // Goes before the world: the game's input leaves a gone touch input alone.
  engine::TouchInput touchInput;
  // Stopped before the world and the remote client go, since its work reaches both.
  std::unique_ptr<engine::ThreadPool> pool;
  // Waits on the network are in wall time even when the game runs on the manual clock.
  engine::RealClock wallClock;
  sdk::RemoteConfigClient remoteConfig;
  sdk::HapticsClient haptics;  // headless: nothing to feel, so no device
  configs::RemoteConfigWait remoteWait{&wallClock};
  StartWatch start{loop};
  Progress progress;
  bool exitSignalReached = false;
  std::optional<RaceReport> report;
  // Made once the game's context exists; they go before it and before the touch input.
  std::optional<RaceDriver> driver;
  std::optional<Autopilot> autopilot;
};

HeadlessGame::HeadlessGame(const RunOptions& options, engine::Platform& platform)
    : options(options), platform(platform), dataPath(platform.PersistentDataPath()), logFile(OpenLogFile(dataPath)),
      preferences(dataPath / engine::Preferences::kDefaultFileName), resources(LoadResources(options.resourcesDir)),
      clock(MakeClock(options.realtime)), world(*clock, options.seed), loop(world.loop()), touchInput(loop, platform),
      pool(std::make_unique<engine::ThreadPool>(kPoolThreads)),
      remoteConfig(RemoteConfigOptions(resources, options, dataPath), *pool, wallClock), report(OpenReport(options)) {
  if (options.remoteConfigWaitSeconds) remoteWait.seconds = *options.remoteConfigWaitSeconds;
  // The UI takes its screen from the platform and its pointer from the fingers.
  engine::ui::UiSystem::Of(world).Attach(platform, touchInput);
  platform.AddPauseListener([this](bool paused) { loop.SetPaused(paused); });
  platform.AddQuitListener([this] {
    if (!interrupted) start.GameQuit();
    loop.Quit();
  });
  loop.AddQuitListener([this] { preferences.Flush(); });
  // From here on an interrupt ends the run at the end of its frame (RunLoop), not the process at once.
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);

  core::AppSetup setup;
  setup.modules = DiscoveredModules();
  setup.buildType = options.buildType;
  setup.preferences = &preferences;
  setup.resources = &resources;
  setup.platform = &platform;
  setup.bindServices = [this](di::InjectionBinder& binder) {
    binder.Bind<sdk::RemoteConfigClient>().ToValue(remoteConfig);
    binder.Bind<sdk::HapticsClient>().ToValue(haptics);
    binder.Bind<configs::RemoteConfigWait>().ToValue(remoteWait);
    binder.Bind<engine::TouchInput>().ToValue(touchInput);
    if (this->options.dumpSaves)
      binder.Bind<saves::SaveDebugDumps>().ToValue(std::make_shared<saves::SaveDebugDumps>(dataPath));
  };
  setup.afterBinding = [this](core::AppContext& context) {
    start.Attach(context);
    auto& binder = context.injectionBinder();
    ListenOnce("GameSceneLoaded", binder, [this] {
      fmt::print("reached GameSceneLoaded at frame {} ({:.2f} simulated seconds)\n", loop.time().frameCount(),
                 loop.time().unscaledTime());
    });
    if (this->options.exitOn)
      ListenOnce(*this->options.exitOn, binder, [this] {
        exitSignalReached = true;
        loop.Quit();
      });
    if (!this->options.autoplay) return;
    driver.emplace(loop, binder, touchInput, this->options.levels, report ? &*report : nullptr);
    if (this->options.autoplayMode == AutoplayMode::Steer) autopilot.emplace(loop, touchInput, this->platform, binder);
  };
  content::RegisterScenes(world.scenes(), std::move(setup));
  world.scenes()
      .LoadSceneAsync(flow::Scenes::Splash, engine::LoadSceneMode::Single)
      ->OnCompleted([this] { core::AsyncTools::Initialize(world, *pool); });
  engine::Log::Info("Vorpelquist {0} headless, data in {1}", engine::Platform::Version(), dataPath.string());
}

int HeadlessGame::RunLoop() {
  if (auto* simulated = dynamic_cast<engine::ManualClock*>(clock.get()))
    loop.SetIdleWait(engine::IdleWait(*simulated, wallClock, *pool,
                                      engine::IdleWait::UntilPosted(loop.mainThreadQueue(), wallClock)));
  loop.AddPhaseHandler(engine::FramePhase::EndOfFrame, [this] {
    if (interrupted) platform.NotifyQuit();
    progress.Frame(loop.time());
  });

  const auto wallStart = std::chrono::steady_clock::now();
  const int frames = loop.Run(options.frames);  // it tells the quit listeners as it stops
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double simulated = loop.time().unscaledTime();
  const double perWallSecond = wallSeconds > 0 ? simulated / wallSeconds : 0.0;
  fmt::print("ran {} frames: {:.2f} simulated seconds in {:.3f} wall seconds ({:.0f} simulated seconds per wall second)\n",
             frames, simulated, wallSeconds, perWallSecond);
  if (driver)
    fmt::print("autoplay: {} races won, {} lost; {:.0f} simulated seconds per wall second\n", driver->RacesWon(),
               driver->RacesLost(), perWallSecond);
  return frames;
}

int HeadlessGame::Shutdown(int frames) {
  // A save requested in the last frames is still being encoded or waits for its commit on the
  // main thread: finish it, so quitting right after progress keeps the progress.
  remoteConfig.AbandonFetches();
  engine::FinishPendingWork(*pool, loop.mainThreadQueue());
  core::AsyncTools::Shutdown();
  loop.SetIdleWait(nullptr);
  pool.reset();
  if (start.failure()) {
    fmt::print(stderr, "vorpelquist: {}; see the errors above\n", *start.failure());
    return 1;
  }
  if (driver && driver->Stuck()) {
    fmt::print(stderr, "vorpelquist: a race never ended; see the errors above\n");
    return 1;
  }
  if (options.exitOn && !exitSignalReached) {
    fmt::print(stderr, "vorpelquist: stopped after {} frames before {} was dispatched\n", frames, *options.exitOn);
    return 1;
  }
  return 0;
}

// A failure to make the data folder throws, and RunHeadless reports it.
int Run(const RunOptions& options) {
  const RunSink console(std::make_shared<engine::ConsoleSink>());
  engine::Platform platform(options.dataDir);
  // Before anything in the folder is read or written: a second copy leaves it alone.
  const auto folderLock = engine::DataFolderLock::TryAcquire(platform.PersistentDataPath());
  if (!folderLock) {
    fmt::print(stderr,
               "vorpelquist: the game is already running with the data folder \"{}\"; close that copy, "
               "or give this one another folder with --data-dir\n",
               platform.PersistentDataPath().string());
    return 1;
  }
  HeadlessGame game(options, platform);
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
