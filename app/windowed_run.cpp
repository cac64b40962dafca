/*
 * Runs the game in an SDL window, or hands over to the headless run when the video driver shows
 * nothing. The window comes first, because the driver is checked once it is open; then the data
 * folder is locked, and audio, game and frame output are built on top, to be torn down in reverse
 * order. A screenshot run takes the same path with a hidden window, no audio and a hook after
 * drawing, and its result can override the game's exit status.
 */
#include "app/windowed_run.h"

#include <memory>
#include <optional>
#include <string>

#include <SDL_video.h>
#include <fmt/core.h>

#include "app/audio_device.h"
#include "app/desktop_game.h"
#include "app/display_detection.h"
#include "app/frame_output.h"
#include "app/frame_screenshot.h"
#include "app/run_sink.h"
#include "engine/log/log.h"
#include "engine/log/sinks.h"
#include "engine/platform/sdl_gl_window.h"

namespace vorpelquist {
namespace {

engine::SdlGlWindow::Options WindowOptionsFor(const WindowedOptions& windowed) {
  engine::SdlGlWindow::Options options;
  options.widthPx = windowed.window.width;
  options.heightPx = windowed.window.height;
  // A screenshot is drawn unseen and as fast as the frames come, never waiting for the display.
  options.hidden = windowed.screenshot.has_value();
  options.vsync = !windowed.screenshot;
  return options;
}

// The exit status of a screenshot run, after the game's own.
int ScreenshotStatus(int status, const FrameScreenshot& shot, const WindowedOptions& windowed) {
  // A failure is told first, since a shot that failed may also count as not written. Both cases
  // return 1 whatever status the game gave.
  if (shot.failure()) {
    fmt::print(stderr, "vorpelquist: {}\n", *shot.failure());
    return 1;
  }
  if (!shot.written()) {
    fmt::print(stderr, "vorpelquist: the game stopped before frame {}; no screenshot was written\n",
               windowed.screenshotFrame);
    return 1;
  }
  // A nonzero game status is passed on without the success message, even though the picture was
  // written.
  if (status == 0)
    fmt::print("screenshot of frame {} written to {}\n", windowed.screenshotFrame, windowed.screenshot->string());
  return status;
}

int Run(RunOptions options, const WindowedOptions& windowed) {
  std::string whyNot;
  auto window = engine::SdlGlWindow::Open(WindowOptionsFor(windowed), whyNot);
  if (!window) {
    fmt::print(stderr, "vorpelquist: cannot open the window: {}\n", whyNot);
    return 1;
  }
  // SDL gives null when video isn't initialised, and a std::string must not be built from null.
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  if (IsInvisibleVideoDriver(driver)) {
    // The window is closed before the headless run starts, as nothing can be seen in it.
    window.reset();
    if (windowed.screenshot) {
      fmt::print(stderr, "vorpelquist: no display (SDL's video driver is \"{}\"); a screenshot needs one: run it under "
                         "xvfb-run\n", driver);
      return 1;
    }
    fmt::print("vorpelquist: no display (SDL's video driver is \"{}\"): running headless\n", driver);
    return RunHeadless(options);
  }
  // `options` is this function's own copy, so the caller's clock setting stays unchanged.
  if (windowed.screenshot) options.realtime = false;

  const RunSink console(std::make_shared<engine::ConsoleSink>());
  engine::Platform platform(options.dataDir);
  // Held as a local until Run returns, so the lock outlives the game and output declared after it.
  const auto folderLock = LockDataFolder(platform);
  if (!folderLock) return 1;
  std::optional<AudioDevice> audio;  // a screenshot is a picture: no sound
  if (!windowed.screenshot) audio.emplace();
  SessionHooks hooks;
  hooks.idleWaits = !windowed.screenshot;
  DesktopGame game(options, platform, *window, windowed.safeArea, std::move(hooks));
  // Declared before `output`, whose hook keeps a reference to it: the reverse order of destruction
  // keeps `shot` alive for as long as the hook exists. It stays empty in an ordinary run, which is
  // how the return below tells the two apart.
  std::optional<FrameScreenshot> shot;
  FrameOutput::AfterDraw afterDraw;
  if (windowed.screenshot) {
    shot.emplace(game.session().loop(), *windowed.screenshot, windowed.screenshotFrame);
    afterDraw = [&shot](engine::FrameRenderer& renderer, int width, int height) { shot->AfterDraw(renderer, width, height); };
  }
  const FrameOutput output(game.session().world(), *window, windowed.fontFolder, std::move(afterDraw));
  engine::Log::Info("Vorpelquist {0} in a window ({1}, {2}x{3} pixels), data in {4}", engine::Platform::Version(),
                    driver, window->DrawableWidth(), window->DrawableHeight(), platform.PersistentDataPath().string());
  // The loop's frame count goes to Shutdown, which gives the exit status.
  const int frames = game.session().RunLoop();
  const int status = game.session().Shutdown(frames);
  return shot ? ScreenshotStatus(status, *shot, windowed) : status;
}

}  // namespace

int RunWindowed(RunOptions options, const WindowedOptions& windowed) {
  // An exception from Run has already unwound its locals, closing the window and releasing the
  // lock, by the time the message is printed.
  try {
    return Run(std::move(options), windowed);
  } catch (const std::exception& error) {
    fmt::print(stderr, "vorpelquist: {}\n", error.what());
    return 1;
  }
}

}  // namespace vorpelquist
