#include <iostream>
#include <map>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "app/display_detection.h"
#include "app/exit_signals.h"
#include "app/headless_run.h"
#include "app/icon_art.h"
#include "app/resource_location.h"
#include "app/validate_levels.h"
#include "app/window_options.h"
#include "app/windowed_run.h"
#include "engine/render/png_file.h"

namespace {

// A CLI11 check from one of the window options' parsers: an empty text where the value parses.
template <class Parse>
CLI::Validator Parsed(Parse parse, const char* name) {
  return CLI::Validator(
      [parse](std::string& text) {
        std::string whyNot;
        return parse(text, whyNot) ? std::string() : whyNot;
      },
      name);
}

int WriteIcon(const std::string& file) {
  constexpr int kIconPx = 128;
  std::string whyNot;
  if (engine::WritePng(file, kIconPx, kIconPx, vorpelquist::DrawIcon(kIconPx), whyNot)) return 0;
  fmt::print(stderr, "vorpelquist: {}\n", whyNot);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  vorpelquist::RunOptions options;
  // An installed game reads the files installed beside it; a build tree's, the source tree's.
  options.resourcesDir = vorpelquist::ResourcesFolder(vorpelquist::ThisExecutable(), VQ_RESOURCES_DIR);
  options.buildType = VQ_RELEASE_BUILD ? core::BuildType::Release : core::BuildType::Debug;
  vorpelquist::WindowedOptions windowed;
  bool headless = false;
  bool validateLevels = false;

  CLI::App cli{"Vorpelquist: a one-finger racing game. It opens a window on a display (drag the mouse or a finger, "
               "or hold the arrow keys, to steer; F11 toggles fullscreen; Escape quits); with no display, or "
               "with --headless, it runs without one."};
  cli.add_flag("--headless", headless, "Run without a window, even on a display (what runs where there is none)");
  cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--exit-on", options.exitOn, "Stop with status 0 right after the first dispatch of SIGNAL")
      ->check(CLI::IsMember(vorpelquist::ExitSignalNames()));
  cli.add_flag("--realtime", options.realtime,
               "Pace frames to the wall clock. Runs bounded by --frames, --exit-on or --levels are otherwise "
               "simulated as fast as the CPU allows, sleeping while they only wait for the network; "
               "unbounded runs are always paced");
  cli.add_option("--data-dir", options.dataDir,
                 "Folder for preferences, the save and the log (default: the user's data directory). "
                 "One game runs per folder: a second copy on it stops with status 1");
  cli.add_option("--resources", options.resourcesDir, "The game's data files")->capture_default_str();
  cli.add_option("--remote-config", options.remoteConfigUrl,
                 "URL of the remote configuration (default: the one in Settings/RemoteConfigSettings, none)");
  const std::map<std::string, core::BuildType> buildTypes{{"Debug", core::BuildType::Debug},
                                                          {"Release", core::BuildType::Release}};
  cli.add_option("--build-type", options.buildType, "Debug or Release (default: how it was built)")
      ->transform(CLI::CheckedTransformer(buildTypes, CLI::ignore_case));
  cli.add_flag("--dump-saves", options.dumpSaves,
               "Write the save loaded at start to savefile.loaded.json and each save written to "
               "savefile.unpacked.json in the data folder, as JSON text");
  cli.add_option("--seed", options.seed, "Seed of the game's random generator (default 0)");
  cli.add_flag("--validate-levels", validateLevels,
               "Check the level configurations against the area files, print the report and stop: status 1 "
               "when it has an error");
  cli.footer("Exit status: 0 when the run ends as asked; 1 when the game cannot start (the reason is the last "
             "line), another copy is running with the data folder, --exit-on's signal never came, an "
             "autoplayed race never ended, the report or the screenshot cannot be written, or --validate-levels "
             "found an error.");
  auto* autoplay = cli.add_flag("--autoplay", options.autoplay,
                                 "An autopilot plays: it taps play and each result's continue on the windows and "
                                 "steers the player with a finger in the steering band");
  const std::map<std::string, vorpelquist::AutoplayMode> autoplayModes{{"steer", vorpelquist::AutoplayMode::Steer},
                                                                       {"idle", vorpelquist::AutoplayMode::Idle}};
  cli.add_option("--autoplay-mode", options.autoplayMode,
                 "steer (default), or idle: the autopilot taps the windows' buttons but never steers")
      ->transform(CLI::CheckedTransformer(autoplayModes, CLI::ignore_case))
      ->option_text("steer|idle")
      ->needs(autoplay);
  cli.add_option("--levels", options.levels, "Stop after N races (the autopilot's; needs --autoplay)")
      ->check(CLI::PositiveNumber)
      ->needs(autoplay);
  cli.add_option("--report", options.report,
                 "Write one JSON line per race to FILE as its result window opens (needs --autoplay); an "
                 "existing file is replaced")
      ->needs(autoplay);
  std::string windowSize = "540x960", safeArea = "0,0";
  cli.add_option("--window", windowSize, "The window's size in the desktop's units, WIDTHxHEIGHT")
      ->check(Parsed(vorpelquist::ParseWindowSize, "WxH"))
      ->capture_default_str();
  cli.add_option("--safe-area", safeArea,
                 "Pixels at the TOP,BOTTOM of the window kept out of the safe area, as a phone's notch and home "
                 "bar would be, to check the layouts")
      ->check(Parsed(vorpelquist::ParseSafeArea, "TOP,BOTTOM"))
      ->capture_default_str();
  cli.add_option("--fonts", windowed.fontFolder, "Folder of the DejaVu fonts the UI's text is set in")
      ->capture_default_str();
  auto* screenshot = cli.add_option("--screenshot", windowed.screenshot,
                                    "Render frame N (--frame) to the PNG FILE and stop; the frames are 1/60 s of "
                                    "game time each, so it is the same picture on any machine. Needs a display "
                                    "(xvfb-run serves)");
  cli.add_option("--frame", windowed.screenshotFrame,
                 "The frame --screenshot renders: the one after N frames have run, at N/60 game seconds")
      ->check(CLI::NonNegativeNumber)
      ->needs(screenshot);
  screenshot->excludes("--headless");
  std::string iconFile;
  cli.add_option("--write-icon", iconFile, "Write the game's 128x128 icon to the PNG FILE and stop");
  CLI11_PARSE(cli, argc, argv);

  if (!iconFile.empty()) return WriteIcon(iconFile);
  if (validateLevels) return vorpelquist::ValidateLevels(options.resourcesDir, std::cout, std::cerr);
  std::string ignored;
  windowed.window = *vorpelquist::ParseWindowSize(windowSize, ignored);
  windowed.safeArea = *vorpelquist::ParseSafeArea(safeArea, ignored);
  if (options.frames < 0 && !options.exitOn && options.levels < 0 && !windowed.screenshot) options.realtime = true;
  if (headless) return vorpelquist::RunHeadless(options);
  if (!vorpelquist::EnvironmentHasDisplay()) {
    if (windowed.screenshot) {
      fmt::print(stderr, "vorpelquist: --screenshot needs a display (neither DISPLAY nor WAYLAND_DISPLAY is set, or "
                         "SDL_VIDEODRIVER draws nowhere); run it under xvfb-run\n");
      return 1;
    }
    fmt::print("vorpelquist: no display (no DISPLAY or WAYLAND_DISPLAY, or SDL_VIDEODRIVER draws nowhere): running headless\n");
    return vorpelquist::RunHeadless(options);
  }
  return vorpelquist::RunWindowed(options, windowed);
}
