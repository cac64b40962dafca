/*
 * Wires the engine, the SDK clients and the game's modules into one run and takes it to an exit
 * status. The constructor builds the services, passes them to the modules through callbacks around
 * the binding phase, and starts loading the Splash scene. Step then runs a frame at a time until
 * the loop is asked to quit or the frame bound is reached; SIGINT and SIGTERM join the same quit
 * path at the end of a frame. Shutdown comes last: it drains the remaining work, drops the pool
 * and turns what the run recorded into the status.
 */
#include "app/game_session.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include <fmt/core.h>

#include "app/exit_signals.h"
#include "app/module_list.h"
#include "content/scenes.h"
#include "core/async/async_tools.h"
#include "debug/debug_button.h"
#include "engine/log/log.h"
#include "engine/log/sinks.h"
#include "engine/loop/idle_wait.h"
#include "engine/loop/pending_work.h"
#include "engine/resources/records.h"
#include "engine/ui/ui_system.h"
#include "flow/scenes.h"
#include "saves/model/serialization.h"
#include "saves/runtime/save_debug_dumps.h"
#include "sdk/http/make_http_client.h"
#include "sdk/remote_config/remote_config_settings.h"

namespace vorpelquist {
namespace {

constexpr int kPoolThreads = 2;
// The wall time a normal quit gives the analytics uploads to send the last races' records. The
// browser's fetch answers only once the page's own loop runs again, so waiting there sends nothing.
constexpr double kQuitFlushWallSeconds = VQ_THREADS ? 3 : 0;

volatile std::sig_atomic_t interrupted = 0;

// A signal handler may portably do little more than set such a flag; the EndOfFrame handler added
// in Step acts on it.
void OnInterrupt(int) { interrupted = 1; }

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
  // Without a record the default settings apply, and a URL from the options replaces either one's.
  auto settings = engine::LoadRecord<sdk::RemoteConfigSettings>(resources, "Settings/RemoteConfigSettings")
                      .value_or(sdk::RemoteConfigSettings{});
  if (options.remoteConfigUrl) settings.url = *options.remoteConfigUrl;
  return {settings.url, dataPath / "remote_config_cache.json", settings.networkTimeoutSeconds};
}

}  // namespace

// Members are built in the order the header declares them, and this list relies on it: dataPath
// before the log file and the preferences, the clock before the world, the pool before the HTTP
// client, and that before the remote configuration and the analytics. The options, the platform
// and the data path are kept as references, so what they refer to must outlive the session.
GameSession::GameSession(const RunOptions& options, engine::Platform& platform, SessionHooks hooks)
    : options(options), platform(platform), dataPath(platform.PersistentDataPath()), logFile(OpenLogFile(dataPath)),
      prefs(dataPath / engine::Preferences::kDefaultFileName), resources(LoadResources(options.resourcesDir)),
      clock(MakeClock(options.realtime || hooks.pacedByCaller)), gameWorld(*clock, options.seed),
      frameLoop(gameWorld.loop()), idleWaits(hooks.idleWaits), pacedByCaller(hooks.pacedByCaller),
      pumpHandler(frameLoop.AddPhaseHandler(engine::FramePhase::Input,
                                            hooks.pumpEvents ? std::move(hooks.pumpEvents) : [] {})),
      fingers(frameLoop, platform), pool(std::make_unique<engine::ThreadPool>(kPoolThreads)),
      http(sdk::MakeHttpClient(*pool, frameLoop.mainThreadQueue())),
      remoteConfig(RemoteConfigOptions(resources, options, dataPath), *http, *pool, wallClock),
      haptics(std::move(hooks.haptics)),
      analytics(resources, dataPath, {*http, *pool, frameLoop.mainThreadQueue(), *clock}),
      mediation(sdk::LoadAdMediationSettings(resources), *clock, *pool, gameWorld), report(OpenReport(options)) {
  pump.emplace(frameLoop, *pool, wallClock);
  if (options.remoteConfigWaitSeconds) remoteWait.seconds = *options.remoteConfigWaitSeconds;
  // The UI takes its screen from the platform and its pointer from the fingers.
  engine::ui::UiSystem::Of(gameWorld).Attach(platform, fingers);
  platform.AddPauseListener([this](bool paused) { frameLoop.SetPaused(paused); });
  platform.AddQuitListener([this] {
    // An interrupt arrives here too, by way of NotifyQuit, but the start watch is told only of
    // quits that are not interrupts.
    if (!interrupted) start.GameQuit();
    frameLoop.Quit();
  });
  // Runs from the NotifyQuit in the last Step, so the preferences are flushed whether a quit or
  // the frame bound ended the run.
  frameLoop.AddQuitListener([this] { prefs.Flush(); });
  // From here on an interrupt ends the run at the end of its frame (RunLoop), not the process at once.
  std::signal(SIGINT, OnInterrupt);
  std::signal(SIGTERM, OnInterrupt);

  core::AppSetup setup;
  setup.modules = DiscoveredModules();
  setup.buildType = options.buildType;
  setup.preferences = &prefs;
  setup.resources = &resources;
  setup.platform = &platform;
  // Captures this and no local of the constructor, since setup is moved into the registered scenes
  // and the callback may run after the constructor has returned.
  setup.bindServices = [this](di::InjectionBinder& binder) {
    binder.Bind<sdk::RemoteConfigClient>().ToValue(remoteConfig);
    binder.Bind<sdk::HapticsClient>().ToValue(haptics);
    binder.Bind<sdk::IFirebaseAnalytics>().ToValue(analytics.firebase);
    binder.Bind<sdk::IAppsFlyer>().ToValue(analytics.appsFlyer);
    binder.Bind<sdk::IFacebookAppEvents>().ToValue(analytics.facebook);
    binder.Bind<sdk::MediationClient>().ToValue(mediation);
    binder.Bind<configs::RemoteConfigWait>().ToValue(remoteWait);
    binder.Bind<engine::TouchInput>().ToValue(fingers);
    // this-> is needed: the constructor's parameter of the same name hides the member and is not
    // captured.
    if (this->options.dumpSaves)
      binder.Bind<saves::SaveDebugDumps>().ToValue(std::make_shared<saves::SaveDebugDumps>(dataPath));
  };
  // The listeners and the autoplay helpers need the binder, so they are made in this callback and
  // not in the constructor's body.
  setup.afterBinding = [this](core::AppContext& context) {
    start.Attach(context);
    auto& binder = context.injectionBinder();
    bindings = &binder;
    ListenOnce("GameSceneLoaded", binder, [this] {
      fmt::print("reached GameSceneLoaded at frame {} ({:.2f} simulated seconds)\n", frameLoop.time().frameCount(),
                 frameLoop.time().unscaledTime());
    });
    if (this->options.debugPanel)
      ListenOnce("GameSceneLoaded", binder, [this] {
        if (!debug::DebugButton::ShowIn(gameWorld))
          engine::Log::Warning("--debug-panel: a release build has no debug panel");
      });
    // An unknown or unbound name adds no listener; exitSignalReached then stays false and Shutdown
    // returns 1.
    if (this->options.exitOn)
      ListenOnce(*this->options.exitOn, binder, [this] {
        exitSignalReached = true;
        frameLoop.Quit();
      });
    if (!this->options.autoplay) return;
    driver.emplace(frameLoop, binder, fingers, this->options.levels, report ? &*report : nullptr);
    adCloser.emplace(frameLoop, gameWorld, fingers);
    // Idle mode still has the driver and the ad closer; only the steering is left out.
    if (this->options.autoplayMode == AutoplayMode::Steer) autopilot.emplace(frameLoop, fingers, this->platform, binder);
  };
  content::RegisterScenes(gameWorld.scenes(), std::move(setup));
  gameWorld.scenes()
      .LoadSceneAsync(flow::Scenes::Splash, engine::LoadSceneMode::Single)
      ->OnCompleted([this] { core::AsyncTools::Initialize(gameWorld, *pool); });
}

// The bound is checked on both sides of the frame. With options.frames at 3, the third call runs a
// frame, counts it and returns false at once; with 0, the first call runs no frame but still tells
// the quit listeners. The over flag keeps them from being told again by a later call.
bool GameSession::Step() {
  if (over) return false;
  if (!wallStart) {
    // Taken at the first step, so the constructor's boot does not count in the summary's wall
    // time.
    wallStart = std::chrono::steady_clock::now();
    // The cast gives null for the real clock, so an idle wait is set only on a manual one.
    auto* simulated = dynamic_cast<engine::ManualClock*>(clock.get());
    if (simulated != nullptr && idleWaits)
      frameLoop.SetIdleWait(engine::IdleWait(*simulated, wallClock, *pool,
                                             engine::IdleWait::UntilPosted(frameLoop.mainThreadQueue(), wallClock)));
    frameLoop.AddPhaseHandler(engine::FramePhase::EndOfFrame, [this] {
      // Here the quit is raised between frames' work and not inside the signal handler; the quit
      // listener asks the loop to stop, and the BoundReached check after the frame sees it.
      if (interrupted) platform.NotifyQuit();
      PrintProgress();
    });
  }
  // A step whose RunOneFrame returns false is not counted, so a paused, caller-paced game does not
  // use up options.frames.
  if (!BoundReached() && RunOneFrame()) ++frames;
  if (!BoundReached()) return true;
  over = true;
  frameLoop.NotifyQuit();
  return false;
}

bool GameSession::RunOneFrame() {
  if (!pacedByCaller) return frameLoop.Tick();
  // The display paces the frames: the loop's own wait would only stall the caller.
  if (frameLoop.paused() && !frameLoop.runInBackground()) return false;
  frameLoop.RunFrame();
  return true;
}

int GameSession::RunLoop() {
  while (Step()) {
  }
  PrintSummary();
  return frames;
}

void GameSession::PrintSummary() {
  if (!wallStart) return;  // no step ran
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - *wallStart).count();
  const double simulatedSeconds = frameLoop.time().unscaledTime();
  // 60 simulated seconds in 0.5 wall seconds give 120; no measurable wall time gives 0 instead of
  // a division by zero.
  const double perWallSecond = wallSeconds > 0 ? simulatedSeconds / wallSeconds : 0.0;
  fmt::print("ran {} frames: {:.2f} simulated seconds in {:.3f} wall seconds ({:.0f} simulated seconds per wall second)\n",
             frames, simulatedSeconds, wallSeconds, perWallSecond);
  if (driver)
    fmt::print("autoplay: {} races won, {} lost; {:.0f} simulated seconds per wall second\n", driver->RacesWon(),
               driver->RacesLost(), perWallSecond);
}

void GameSession::PrintProgress() {
  const auto now = std::chrono::steady_clock::now();
  if (now - lastProgress < std::chrono::seconds(1)) return;
  // Moves to now, not on by one second, so a frame that took 5 seconds is followed by one line and
  // not five.
  lastProgress = now;
  fmt::print("frame {}, {:.1f} simulated seconds\n", frameLoop.time().frameCount(), frameLoop.time().unscaledTime());
  // A redirected stdout is usually block-buffered, and the line could otherwise show up much
  // later.
  std::fflush(stdout);
}

std::optional<engine::DataFolderLock> LockDataFolder(const engine::Platform& platform) {
  auto lock = engine::DataFolderLock::TryAcquire(platform.PersistentDataPath());
  if (!lock)
    fmt::print(stderr,
               "vorpelquist: the game is already running with the data folder \"{}\"; close that copy, "
               "or give this one another folder with --data-dir\n",
               platform.PersistentDataPath().string());
  return lock;
}

int GameSession::Shutdown(int frames) {
  // A save requested in the last frames is still being encoded or waits for its commit on the
  // main thread: finish it, so quitting right after progress keeps the progress.
  remoteConfig.AbandonFetches();
  mediation.Close();
  // The flush comes before the stop, which would otherwise leave the queued records no time to be
  // sent.
  analytics.FlushUploads(kQuitFlushWallSeconds);
  analytics.StopUploads();
  engine::FinishPendingWork(*pool, frameLoop.mainThreadQueue());
  core::AsyncTools::Shutdown();
  // The idle wait and the pump were both built on *pool, so they are dropped before it is.
  frameLoop.SetIdleWait(nullptr);
  pump.reset();
  pool.reset();
  // The first check that holds names the reason: a failed start is reported as that, not as an
  // exit signal that never came, though both may be true.
  if (start.failure()) {
    fmt::print(stderr, "vorpelquist: {}; see the errors above\n", *start.failure());
    return 1;
  }
  if (driver && driver->Stuck()) {
    fmt::print(stderr, "vorpelquist: a race never ended; see the errors above\n");
    return 1;
  }
  // Here frames is the parameter, which hides the member and serves only this message.
  if (options.exitOn && !exitSignalReached) {
    fmt::print(stderr, "vorpelquist: stopped after {} frames before {} was dispatched\n", frames, *options.exitOn);
    return 1;
  }
  return 0;
}

}  // namespace vorpelquist
