#include "app/browser_run.h"

#include <emscripten/emscripten.h>

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include <fmt/core.h>

#include "app/audio_device.h"
#include "app/desktop_game.h"
#include "app/frame_output.h"
#include "app/page_calls.h"
#include "app/page_haptic_device.h"
#include "app/run_sink.h"
#include "engine/log/log.h"
#include "engine/log/sinks.h"
#include "engine/platform/data_folder_lock.h"
#include "engine/platform/persistent_data_written.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_gl_window.h"

namespace vorpelquist {
namespace {

// Where the page's preloaded data puts the fonts (the build's --preload-file).
constexpr const char* kPageFontFolder = "/fonts";

SafeAreaInsets PageSafeArea() {
  SafeAreaInsets insets;
  vq_page_safe_area(&insets.topPx, &insets.bottomPx);
  return insets;
}

SessionHooks PageHooks() {
  SessionHooks hooks;
  hooks.pacedByCaller = true;
  hooks.haptics = OpenPageHapticDevice();
  return hooks;
}

// Everything the running game holds, in the order it is made; it lives from the start until the
// frame in which the game ends.
class PageGame {
 public:
  PageGame(const RunOptions& options, engine::Platform& platform, std::unique_ptr<engine::SdlGlWindow> window)
      : window(std::move(window)),
        game(options, platform, *this->window, PageSafeArea(), PageHooks(), DesktopEvents::Surface::PageCanvas),
        output(game.session().world(), *this->window, kPageFontFolder) {}

  // One animation frame; false once the game has ended.
  bool Frame() {
    game.SetSafeArea(PageSafeArea());
    return game.session().Step();
  }
  int Shutdown() { return game.session().Shutdown(game.session().framesRun()); }
  void PrintSummary() { game.session().PrintSummary(); }

 private:
  std::unique_ptr<engine::SdlGlWindow> window;
  AudioDevice audio;
  DesktopGame game;
  FrameOutput output;
};

// The run from the lock to the end: it owns itself once the page's frames run it.
struct PageRun {
  explicit PageRun(const RunOptions& options) : options(options), platform(this->options.dataDir) {}

  RunOptions options;  // the session reads them for as long as it runs
  RunSink console{std::make_shared<engine::ConsoleSink>()};
  engine::Platform platform;
  std::optional<engine::DataFolderLock> lock;
  // Every commit of the save and flush of the preferences is stored in the browser at once, so
  // closing the tab loses nothing.
  engine::PersistentDataWriteListener storeWrites{[] { vq_data_sync(); }};
  std::optional<PageGame> game;
  int status = 0;
};

// Once the data is stored: the run's summary (the page and its tests take it as the end), then the
// page is told.
void Finish(void* argument) {
  auto* run = static_cast<PageRun*>(argument);
  if (run->game) run->game->PrintSummary();
  const int status = run->status;
  delete run;
  vq_page_game_over(status);
}

void End(PageRun* run, int status) {
  emscripten_cancel_main_loop();
  run->status = status;
  vq_data_when_stored(Finish, run);
}

void RunFrame(void* argument) {
  auto* run = static_cast<PageRun*>(argument);
  try {
    if (run->game->Frame()) return;
    End(run, run->game->Shutdown());
  } catch (const std::exception& error) {
    fmt::print(stderr, "vorpelquist: {}\n", error.what());
    End(run, 1);
  }
}

int Start(const RunOptions& options) {
  auto run = std::make_unique<PageRun>(options);
  run->lock = engine::DataFolderLock::TryAcquire(run->platform.PersistentDataPath());
  if (!run->lock) {
    // The page shows this line to the player.
    fmt::print("vorpelquist: The game is already open in another tab; it plays there, and this tab saves nothing\n");
    return 1;
  }
  std::string whyNot;
  engine::SdlGlWindow::Options windowOptions;  // the page's canvas, at its size
  auto window = engine::SdlGlWindow::Open(windowOptions, whyNot);
  if (!window) {
    fmt::print(stderr, "vorpelquist: cannot draw on the page's canvas (WebGL 2): {}\n", whyNot);
    return 1;
  }
  const int widthPx = window->DrawableWidth(), heightPx = window->DrawableHeight();
  run->game.emplace(run->options, run->platform, std::move(window));
  engine::Log::Info("Vorpelquist {0} in a page ({1}x{2} pixels), data in {3}", engine::Platform::Version(), widthPx,
                    heightPx, run->platform.PersistentDataPath().string());
  // At the page's animation frames (0 frames per second asks for those); main returns at once.
  emscripten_set_main_loop_arg(RunFrame, run.release(), 0, false);
  return 0;
}

}  // namespace

int StartInBrowser(const RunOptions& options) {
  int status = 1;
  try {
    status = Start(options);
  } catch (const std::exception& error) {
    fmt::print(stderr, "vorpelquist: {}\n", error.what());
  }
  if (status != 0) vq_page_game_over(status);
  return status;
}

}  // namespace vorpelquist
