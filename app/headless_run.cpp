#include "app/headless_run.h"

#include <chrono>
#include <csignal>
#include <memory>
#include <optional>

#include <fmt/core.h>

#include "app/exit_signals.h"
#include "app/module_list.h"
#include "app/start_watch.h"
#include "configs/fetching/remote_config_wait.h"
#include "content/scenes.h"
#include "core/async/async_tools.h"
#include "engine/log/log.h"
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
#include "flow/scenes.h"
#include "saves/model/serialization.h"
#include "saves/runtime/save_debug_dumps.h"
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

sdk::RemoteConfigSettings RemoteConfigSettings(const engine::Resources& resources, const RunOptions& options) {
  auto settings = engine::LoadRecord<sdk::RemoteConfigSettings>(resources, "Settings/RemoteConfigSettings")
                      .value_or(sdk::RemoteConfigSettings{});
  if (options.remoteConfigUrl) settings.url = *options.remoteConfigUrl;
  return settings;
}

int Run(const RunOptions& options) {
  const RunSink console(std::make_shared<engine::ConsoleSink>());
  std::unique_ptr<engine::Platform> platform;
  try {
    platform = std::make_unique<engine::Platform>(options.dataDir);
  } catch (const std::exception& error) {
    fmt::print(stderr, "vorpelquist: {}\n", error.what());
    return 1;
  }
  const auto& dataPath = platform->PersistentDataPath();
  // Before anything in the folder is read or written: a second copy leaves it alone.
  const auto folderLock = engine::DataFolderLock::TryAcquire(dataPath);
  if (!folderLock) {
    fmt::print(stderr,
               "vorpelquist: the game is already running with the data folder \"{}\"; close that copy, "
               "or give this one another folder with --data-dir\n",
               dataPath.string());
    return 1;
  }
  std::optional<RunSink> logFile;
  try {
    logFile.emplace(std::make_shared<engine::FileSink>(dataPath / "vorpelquist.log"));
  } catch (const std::exception& error) {
    engine::Log::Warning("No log file: {0}", error.what());  // the console still has everything
  }
  engine::Preferences preferences(dataPath / engine::Preferences::kDefaultFileName);
  engine::Resources resources(options.resourcesDir);
  saves::Serialization::Load(resources);

  const auto clock = MakeClock(options.realtime);
  engine::World world(*clock, options.seed);
  // Stopped before the world and the remote client go, since its work reaches both.
  auto pool = std::make_unique<engine::ThreadPool>(kPoolThreads);
  // Waits on the network are in wall time even when the game runs on the manual clock.
  engine::RealClock wallClock;
  const auto remoteSettings = RemoteConfigSettings(resources, options);
  sdk::RemoteConfigClient remoteConfig(
      {remoteSettings.url, dataPath / "remote_config_cache.json", remoteSettings.networkTimeoutSeconds}, *pool,
      wallClock);
  configs::RemoteConfigWait remoteWait{&wallClock};
  if (options.remoteConfigWaitSeconds) remoteWait.seconds = *options.remoteConfigWaitSeconds;
  auto& loop = world.loop();
  if (auto* simulated = dynamic_cast<engine::ManualClock*>(clock.get()))
    loop.SetIdleWait(engine::IdleWait(*simulated, wallClock, *pool,
                                      engine::IdleWait::UntilPosted(loop.mainThreadQueue(), wallClock)));
  platform->AddPauseListener([&loop](bool paused) { loop.SetPaused(paused); });
  StartWatch start(loop);
  platform->AddQuitListener([&] {
    if (!interrupted) start.GameQuit();
    loop.Quit();
  });
  loop.AddQuitListener([&preferences] { preferences.Flush(); });
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);
  Progress progress;
  loop.AddPhaseHandler(engine::FramePhase::EndOfFrame, [&] {
    if (interrupted) platform->NotifyQuit();
    progress.Frame(loop.time());
  });

  bool exitSignalReached = false;
  core::AppSetup setup;
  setup.modules = DiscoveredModules();
  setup.buildType = options.buildType;
  setup.preferences = &preferences;
  setup.resources = &resources;
  setup.platform = platform.get();
  setup.bindServices = [&](di::InjectionBinder& binder) {
    binder.Bind<sdk::RemoteConfigClient>().ToValue(remoteConfig);
    binder.Bind<configs::RemoteConfigWait>().ToValue(remoteWait);
    if (options.dumpSaves) binder.Bind<saves::SaveDebugDumps>().ToValue(std::make_shared<saves::SaveDebugDumps>(dataPath));
  };
  setup.afterBinding = [&](core::AppContext& context) {
    start.Attach(context);
    auto& binder = context.injectionBinder();
    ListenOnce("GameSceneLoaded", binder, [&] {
      fmt::print("reached GameSceneLoaded at frame {} ({:.2f} simulated seconds)\n", loop.time().frameCount(),
                 loop.time().unscaledTime());
    });
    if (options.exitOn)
      ListenOnce(*options.exitOn, binder, [&] {
        exitSignalReached = true;
        loop.Quit();
      });
  };
  content::RegisterScenes(world.scenes(), std::move(setup));
  world.scenes()
      .LoadSceneAsync(flow::Scenes::Splash, engine::LoadSceneMode::Single)
      ->OnCompleted([&] { core::AsyncTools::Initialize(world, *pool); });

  engine::Log::Info("Vorpelquist {0} headless, data in {1}", engine::Platform::Version(), dataPath.string());
  const auto wallStart = std::chrono::steady_clock::now();
  const int frames = loop.Run(options.frames);
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  const double simulated = loop.time().unscaledTime();
  fmt::print("ran {} frames: {:.2f} simulated seconds in {:.3f} wall seconds ({:.0f} simulated seconds per wall second)\n",
             frames, simulated, wallSeconds, wallSeconds > 0 ? simulated / wallSeconds : 0.0);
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
  if (options.exitOn && !exitSignalReached) {
    fmt::print(stderr, "vorpelquist: stopped after {} frames before {} was dispatched\n", frames, *options.exitOn);
    return 1;
  }
  return 0;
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
