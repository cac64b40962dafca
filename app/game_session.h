#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "app/ad_closer.h"
#include "app/autopilot.h"
#include "app/headless_run.h"
#include "app/race_driver.h"
#include "app/race_report.h"
#include "app/run_sink.h"
#include "app/start_watch.h"
#include "configs/fetching/remote_config_wait.h"
#include "engine/input/touch_input.h"
#include "engine/loop/clock.h"
#include "engine/loop/inline_work_pump.h"
#include "engine/loop/thread_pool.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/platform.h"
#include "engine/prefs/preferences.h"
#include "engine/resources/resources.h"
#include "engine/scene/world.h"
#include "sdk/analytics/analytics_clients.h"
#include "sdk/ads/simulated_mediation_client.h"
#include "sdk/haptics/haptics_client.h"
#include "sdk/http/http_client.h"
#include "sdk/remote_config/remote_config_client.h"

namespace vorpelquist {

// What a front end adds to the game's frames.
struct SessionHooks {
  // Runs at the start of each frame's Input stage, before the fingers are taken: a front end's
  // event pump, so a contact reported there counts in the same frame.
  std::function<void()> pumpEvents;
  // Whether a run on the manual clock sleeps while it only waits on the network (its clock then
  // moves with the wall clock). A screenshot turns it off so that every frame is 1/60 s.
  bool idleWaits = true;
  // The driver calls Step at the display's own pace (a page's animation frame): the game runs on
  // the real clock and a frame runs at once when asked, never sleeping until its time.
  bool pacedByCaller = false;
  // What the haptic feedback is felt on; none: each request is a logged no-op.
  std::unique_ptr<sdk::HapticDevice> haptics;
};

// The game on a locked data folder, in three stages: the constructor boots it (Splash → Loader →
// modules → start sequence → Game), RunLoop (or a driver calling Step) runs its frames, Shutdown
// finishes its work and says how the run ended. The headless, windowed and browser runs share
// it. Its listeners hold on to it, so it stays where it was made.
class GameSession {
 public:
  GameSession(const RunOptions& options, engine::Platform& platform, SessionHooks hooks = {});
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // One tick of the loop, for a driver that does not own it; false once the run is over: the game
  // has quit (the exit signal's quit included) or the frame bound is reached. The step that ends
  // the run tells the loop's quit listeners; later steps run nothing.
  bool Step();
  // Steps until the run is over and prints its summary. Returns the frames run.
  int RunLoop();
  // The run's frames, simulated and wall seconds and, with the autopilot, its races.
  void PrintSummary();
  int framesRun() const { return frames; }
  // Finishes the work still pending and stops the pool; returns the process exit status.
  int Shutdown(int frames);

  engine::World& world() { return gameWorld; }
  engine::Loop& loop() { return frameLoop; }
  engine::TouchInput& touchInput() { return fingers; }
  engine::Preferences& preferences() { return prefs; }
  // The application's bindings; null until its binding phase has run.
  di::InjectionBinder* binder() const { return bindings; }

 private:
  // A line about once a wall second, so a long run shows it is alive.
  void PrintProgress();
  bool RunOneFrame();
  bool BoundReached() const { return frameLoop.quitRequested() || (options.frames >= 0 && frames >= options.frames); }

  const RunOptions& options;
  engine::Platform& platform;
  const std::filesystem::path& dataPath;
  std::optional<RunSink> logFile;
  engine::Preferences prefs;
  engine::Resources resources;
  std::unique_ptr<engine::Clock> clock;
  engine::World gameWorld;
  engine::Loop& frameLoop;
  bool idleWaits;
  bool pacedByCaller;
  // Added before the touch input's own Input handler, so it runs first.
  engine::Loop::HandlerId pumpHandler;
  // Goes before the world: the game's input leaves a gone touch input alone.
  engine::TouchInput fingers;
  // Stopped before the world and the remote client go, since its work reaches both.
  std::unique_ptr<engine::ThreadPool> pool;
  // Waits on the network are in wall time even when the game runs on the manual clock.
  engine::RealClock wallClock;
  // Without threads, the pool's work and the wall clock's timers between frames; it goes before
  // the pool.
  std::optional<engine::InlineWorkPump> pump;
  std::unique_ptr<sdk::HttpClient> http;  // outlives the remote client, whose GETs it carries
  sdk::RemoteConfigClient remoteConfig;
  sdk::HapticsClient haptics;
  // Their uploads go through the HTTP client and the pool; Shutdown lets them send what is
  // queued for a few wall seconds, then stops them.
  sdk::AnalyticsClients analytics;
  // Closed in Shutdown before the pool stops; goes before the world, which holds its overlay.
  sdk::SimulatedMediationClient mediation;
  configs::RemoteConfigWait remoteWait{&wallClock};
  StartWatch start{frameLoop};
  std::chrono::steady_clock::time_point lastProgress = std::chrono::steady_clock::now();
  std::optional<std::chrono::steady_clock::time_point> wallStart;  // at the first step
  int frames = 0;
  bool over = false;
  bool exitSignalReached = false;
  std::optional<RaceReport> report;
  di::InjectionBinder* bindings = nullptr;
  // Made once the game's context exists; they go before it and before the touch input.
  std::optional<RaceDriver> driver;
  std::optional<Autopilot> autopilot;
  std::optional<AdCloser> adCloser;
};

// The data folder's one-game lock; none, with the line saying so, when another copy holds it.
// Taken before anything in the folder is read or written.
std::optional<engine::DataFolderLock> LockDataFolder(const engine::Platform& platform);

}  // namespace vorpelquist
