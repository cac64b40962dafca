/*
 * Parses the command line with CLI11, whose options write straight into the fields of the caller's
 * defaults, so an option not given keeps its default. While the options are declared, those a page
 * has no use for gather in one list, which serves twice: before the parse to hide them from a
 * page's help, and after it to refuse them. The window size and safe area are read as text and
 * converted once the parse has succeeded, and the pacing of an unbounded run is settled last.
 */
#include "app/command_line.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>
#include <fmt/core.h>

#include "app/exit_signals.h"
#include "app/window_options.h"

namespace vorpelquist {
namespace {

// A CLI11 check from one of the window options' parsers: an empty text where the value parses.
template <class Parse>
CLI::Validator Parsed(Parse parse, const char* name) {
  // CLI11 takes an empty result as a pass and any other text as the error to print, so a parser
  // that fails must fill `whyNot`: an empty reason would let the bad value through.
  return CLI::Validator(
      [parse](std::string& text) {
        std::string whyNot;
        return parse(text, whyNot) ? std::string() : whyNot;
      },
      name);
}

// An option a page has no use for, and why.
struct Refusal {
  // Owned by the CLI::App, so a refusal is good only while that app lives.
  CLI::Option* option;
  const char* why;
};

// The first refused option given is the reason to stop.
std::optional<int> RefuseInPage(const std::vector<Refusal>& refused) {
  // The order is that of declaration, not of the command line: `--data-dir x --headless` is
  // refused for --headless, which is declared first.
  for (const Refusal& refusal : refused)
    if (refusal.option->count() > 0) {
      fmt::print(stderr, "vorpelquist: {} makes no sense in a browser page: {}\n", "--" + refusal.option->get_lnames().front(),
                 refusal.why);
      return 1;
    }
  return std::nullopt;
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, CommandLine defaults, FrontEnd frontEnd) {
  CommandLine line = std::move(defaults);
  // The options below keep references to these fields until the parse, so `line` must stay in
  // place and not be moved from before then.
  RunOptions& options = line.options;
  WindowedOptions& windowed = line.windowed;

  CLI::App cli{"Vorpelquist: a one-finger racing game. It opens a window on a display (drag the mouse or a finger, "
               "or hold the arrow keys, to steer; F11 toggles fullscreen; Escape quits); with no display, or "
               "with --headless, it runs without one."};
  std::vector<Refusal> refused;
  const auto pageHasNo = [&refused](CLI::Option* option, const char* why) {
    refused.push_back({option, why});
    return option;
  };
  pageHasNo(cli.add_flag("--headless", line.headless,
                         "Run without a window, even on a display (what runs where there is none)"),
            "the page is the game's window");
  // The check refuses negative counts, so a negative `frames` can only come from the defaults; the
  // last test in this function reads it as no limit, while 0 counts as one.
  cli.add_option("--frames", options.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
  cli.add_option("--exit-on", options.exitOn, "Stop with status 0 right after the first dispatch of SIGNAL")
      ->check(CLI::IsMember(ExitSignalNames()));
  pageHasNo(cli.add_flag("--realtime", options.realtime,
                         "Pace frames to the wall clock. Runs bounded by --frames, --exit-on or --levels are "
                         "otherwise simulated as fast as the CPU allows, sleeping while they only wait for the "
                         "network; unbounded runs are always paced"),
            "a page is always paced by the browser's animation frames");
  pageHasNo(cli.add_option("--data-dir", options.dataDir,
                           "Folder for preferences, the save and the log (default: the user's data directory). "
                           "One game runs per folder: a second copy on it stops with status 1"),
            "the page keeps its data in the browser's storage");
  pageHasNo(cli.add_option("--resources", options.resourcesDir, "The game's data files")->capture_default_str(),
            "the page's data files come with it");
  cli.add_option("--remote-config", options.remoteConfigUrl,
                 "URL of the remote configuration (default: the one in Settings/RemoteConfigSettings, none)");
  const std::map<std::string, core::BuildType> buildTypes{{"Debug", core::BuildType::Debug},
                                                          {"Release", core::BuildType::Release}};
  // The transformer swaps the text for its enum value whatever its case, so `release` gives
  // BuildType::Release, and refuses names outside the map.
  cli.add_option("--build-type", options.buildType, "Debug or Release (default: how it was built)")
      ->transform(CLI::CheckedTransformer(buildTypes, CLI::ignore_case));
  cli.add_flag("--dump-saves", options.dumpSaves,
               "Write the save loaded at start to savefile.loaded.json and each save written to "
               "savefile.unpacked.json in the data folder, as JSON text");
  cli.add_flag("--debug-panel", options.debugPanel,
               "Open the debug panel as soon as the game scene has loaded (with --build-type Debug; a release "
               "build has none)");
  cli.add_option("--seed", options.seed, "Seed of the game's random generator (default 0)");
  pageHasNo(cli.add_flag("--validate-levels", line.validateLevels,
                         "Check the level configurations against the area files, print the report and stop: "
                         "status 1 when it has an error"),
            "the levels are checked where the game is built");
  cli.footer("Exit status: 0 when the run ends as asked; 1 when the game cannot start (the reason is the last "
             "line), another copy is running with the data folder, --exit-on's signal never came, an "
             "autoplayed race never ended, the report or the screenshot cannot be written, or --validate-levels "
             "found an error.");
  auto* autoplay = cli.add_flag("--autoplay", options.autoplay,
                                "An autopilot plays: it taps play and each result's continue on the windows and "
                                "steers the player with a finger in the steering band");
  const std::map<std::string, AutoplayMode> autoplayModes{{"steer", AutoplayMode::Steer},
                                                          {"idle", AutoplayMode::Idle}};
  cli.add_option("--autoplay-mode", options.autoplayMode,
                 "steer (default), or idle: the autopilot taps the windows' buttons but never steers")
      ->transform(CLI::CheckedTransformer(autoplayModes, CLI::ignore_case))
      ->option_text("steer|idle")
      ->needs(autoplay);
  cli.add_option("--levels", options.levels, "Stop after N races (the autopilot's; needs --autoplay)")
      ->check(CLI::PositiveNumber)
      ->needs(autoplay);
  pageHasNo(cli.add_option("--report", options.report,
                           "Write one JSON line per race to FILE as its result window opens (needs --autoplay); "
                           "an existing file is replaced")
                ->needs(autoplay),
            "the page has no files to write; each race's line is on the console");
  // Both texts are converted after the parse even when their options are absent, and CLI11 checks
  // only values that were given, so a new default here must be one its parser accepts.
  std::string windowSize = "540x960", safeArea = "0,0";
  pageHasNo(cli.add_option("--window", windowSize, "The window's size in the desktop's units, WIDTHxHEIGHT")
                ->check(Parsed(ParseWindowSize, "WxH"))
                ->capture_default_str(),
            "the canvas follows the page's size");
  pageHasNo(cli.add_option("--safe-area", safeArea,
                           "Pixels at the TOP,BOTTOM of the window kept out of the safe area, as a phone's notch "
                           "and home bar would be, to check the layouts")
                ->check(Parsed(ParseSafeArea, "TOP,BOTTOM"))
                ->capture_default_str(),
            "the safe area is the page's own");
  pageHasNo(cli.add_option("--fonts", windowed.fontFolder, "Folder of the DejaVu fonts the UI's text is set in")
                ->capture_default_str(),
            "the page's fonts come with it");
  auto* screenshot = pageHasNo(cli.add_option("--screenshot", windowed.screenshot,
                                              "Render frame N (--frame) to the PNG FILE and stop; the frames are "
                                              "1/60 s of game time each, so it is the same picture on any machine. "
                                              "Needs a display (xvfb-run serves)"),
                               "the page has no files to write");
  // `--frame 90` asks for the picture at 90/60 = 1.5 game seconds.
  pageHasNo(cli.add_option("--frame", windowed.screenshotFrame,
                           "The frame --screenshot renders: the one after N frames have run, at N/60 game seconds")
                ->check(CLI::NonNegativeNumber)
                ->needs(screenshot),
            "it belongs to --screenshot");
  // Found by name, so --headless must have been added before this line; the exclusion holds in
  // whichever order the two are given.
  screenshot->excludes("--headless");
  pageHasNo(cli.add_option("--write-icon", line.iconFile, "Write the game's 128x128 icon to the PNG FILE and stop"),
            "the page has no files to write");
  // Done before the parse, since --help is answered from there. The options stay known to the
  // parser, so a page that is given one prints its reason instead of an unknown-argument error.
  if (frontEnd == FrontEnd::Page)
    for (const Refusal& refusal : refused) refusal.option->group("");  // an empty group keeps it out of the help

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help arrives here too, as CLI11 throws for it: exit() prints the help and gives 0, or
    // prints the error and gives a non-zero status.
    line.exitStatus = cli.exit(error);
    return line;
  }
  if (frontEnd == FrontEnd::Page) {
    line.exitStatus = RefuseInPage(refused);
    if (line.exitStatus) return line;
  }
  std::string ignored;
  // Both parsers have already accepted these texts, as given or as the defaults above, so the
  // results are dereferenced without a test.
  windowed.window = *ParseWindowSize(windowSize, ignored);
  windowed.safeArea = *ParseSafeArea(safeArea, ignored);
  // None of the four bounds means a run with no end of its own, which must follow the clock.
  // `--frames 600` leaves `realtime` as it was, and a --realtime given with a bound is not
  // cleared.
  if (options.frames < 0 && !options.exitOn && options.levels < 0 && !windowed.screenshot) options.realtime = true;
  return line;
}

}  // namespace vorpelquist
